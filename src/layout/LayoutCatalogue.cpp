/*
 * Creates the layout elements of all three sheet parts, keeps them in creation order, and files
 * the lines by page for showing, hiding, rescaling and link propagation. Sliders and leader lines
 * are made before the lines that follow them, because a centred line takes its first centre from
 * its slider when constructed. A move on one element reaches its followers only when a caller
 * invokes PropagateLinks; the catalogue connects each element's mouse signals to its own slots but
 * never moves anything by itself. Slider centres live in int fields that StoreSliderCentres writes
 * and ShowSliders reads back.
 */
#include "layout/LayoutCatalogue.h"

#include "layout/CenterSlider.h"
#include "layout/CenteredImgLine.h"
#include "layout/ImgLine.h"
#include "layout/XLnkImgLine.h"
#include "layout/YLnkImgLine.h"
#include "util/ElementNames.h"

#include <QWidget>

namespace blankomat {

// Neither pointer is owned; both are handed to every element created.
LayoutCatalogue::LayoutCatalogue(QWidget *panelPreview, const MmDrawing *drawing, QObject *parent)
    : QObject(parent)
    , FPanelPreview(panelPreview)
    , FDrawing(drawing)
{
}

LayoutCatalogue::~LayoutCatalogue()
{
    // FElements holds QPointers, so an element already deleted along with the panel reads as null,
    // and deleting it does nothing. Going backwards deletes each follower before the slider or
    // leader it was built on.
    for (auto it = FElements.rbegin(); it != FElements.rend(); ++it)
        delete it->data();
}

void LayoutCatalogue::CreateLayoutElements()
{
    if (IsCreated())
        return;

    // Title page
    FcsLeftCenterTitul = addSlider(ElementNames::csLeftCenterTitul, pTitul, LeftCenterTitul,
                                   QStringLiteral("Центр левой страницы титула аттестата"));
    FcsRightCenterTitul = addSlider(ElementNames::csRightCenterTitul, pTitul, RightCenterTitul,
                                    QStringLiteral("Центр правой страницы титула аттестата"));
    // Every title-page centred line except the date hangs on the right-page slider; the date
    // follows the left one.
    FTitulFio1Line = addCentered(ElementNames::TitulFio1Line, pTitul, FcsRightCenterTitul, 60,
                                 QStringLiteral("Фамилия"));
    FTitulFio2Line = addCentered(ElementNames::TitulFio2Line, pTitul, FcsRightCenterTitul, 60,
                                 QStringLiteral("Имя и отчество"));
    // The year, director, duplicate mark and slash lines are free lines, moved in both X and Y.
    FYearLine = addLine(ElementNames::YearLine, pTitul, 8, QStringLiteral("Год выпуска"));
    FSchoolLine = addCentered(ElementNames::SchoolLine, pTitul, FcsRightCenterTitul, 90,
                              QStringLiteral("Первая строка названия образовательной организации"));
    FLocationLine = addCentered(ElementNames::LocationLine, pTitul, FcsRightCenterTitul, 90,
        QStringLiteral("Первая строка места нахождения образовательной организации"));
    FTitulDirectorLine = addLine(ElementNames::TitulDirectorLine, pTitul, 30,
                                 QStringLiteral("Фамилия и инициалы руководителя"));
    FTitulDateLine = addCentered(ElementNames::TitulDateLine, pTitul, FcsLeftCenterTitul, 35,
                                 QStringLiteral("Дата выдачи"));
    FTitulDublicatLine = addLine(ElementNames::TitulDublicatLine, pTitul, 20, QStringLiteral("Дубликат"));
    FTitulSlashLine = addLine(ElementNames::TitulSlashLine, pTitul, 3, QStringLiteral("Знак \"/\""));
    FTitulIOStatusLine = addCentered(ElementNames::TitulIOStatusLine, pTitul, FcsRightCenterTitul, 80,
                                     QStringLiteral("Первая строка статуса и.о. руководителя"));

    // Appendix front
    FcsLeftCenterPril = addSlider(ElementNames::csLeftCenterPril, pFront, LeftCenterPril,
                                  QStringLiteral("Центр 4-й страницы приложения"));
    FcsRightCenterPril = addSlider(ElementNames::csRightCenterPril, pFront, RightCenterPril,
                                   QStringLiteral("Центр 1-й страницы приложения"));
    FPrilDirectorLine = addLine(ElementNames::PrilDirectorLine, pFront, 30,
                                QStringLiteral("Фамилия и инициалы руководителя"));
    FPrilDateLine = addCentered(ElementNames::PrilDateLine, pFront, FcsLeftCenterPril, 35,
                                QStringLiteral("Дата выдачи"));
    FNumLine = addCentered(ElementNames::NumLine, pFront, FcsRightCenterPril, 30,
                           QStringLiteral("№ аттестата"));
    FBirthdayLine = addCentered(ElementNames::BirthdayLine, pFront, FcsRightCenterPril, 35,
                                QStringLiteral("Дата рождения"));
    FPrilFio1Line = addCentered(ElementNames::PrilFio1Line, pFront, FcsRightCenterPril, 60,
                                QStringLiteral("Фамилия"));
    FPrilFio2Line = addCentered(ElementNames::PrilFio2Line, pFront, FcsRightCenterPril, 60,
                                QStringLiteral("Имя и отчество"));
    FFrontTopSubjLine = addLine(ElementNames::FrontTopSubjLine, pFront, 116,
                                QStringLiteral("Первая строка дополнительных сведений"));
    // Y-linked: it takes FFrontTopSubjLine's Y and keeps its own X.
    FFrontTopMarkLine = addYLinked(ElementNames::FrontTopMarkLine, pFront, FFrontTopSubjLine, 25,
                                   QStringLiteral("Первая строка отметок за ГИА"));
    FPrilSlashLine = addLine(ElementNames::PrilSlashLine, pFront, 3, QStringLiteral("Знак \"/\""));
    // X-linked: it takes FFrontTopSubjLine's X and keeps its own Y.
    FPrilIOStatusLine = addXLinked(ElementNames::PrilIOStatusLine, pFront, FFrontTopSubjLine, 80,
                                   QStringLiteral("Первая строка статуса и.о. руководителя"));
    FFrontDublicatLine = addLine(ElementNames::FrontDublicatLine, pFront, 20, QStringLiteral("Дубликат"));

    // Appendix back
    FLeftTopSubjLine = addLine(ElementNames::LeftTopSubjLine, pBack, 75,
                               QStringLiteral("Первая строка наименований учебных предметов"));
    // The back page has no sliders. Its other four lines all follow FLeftTopSubjLine: the bottom
    // subject line in X, and the right subject column and both mark columns in Y.
    FLeftBottomSubjLine = addXLinked(ElementNames::LeftBottomSubjLine, pBack, FLeftTopSubjLine, 75,
        QStringLiteral("Последняя строка наименований учебных предметов"));
    FRightTopSubjLine = addYLinked(ElementNames::RightTopSubjLine, pBack, FLeftTopSubjLine, 75,
                                   QStringLiteral("Первая строка наименований учебных предметов"));
    FLeftTopMarkLine = addYLinked(ElementNames::LeftTopMarkLine, pBack, FLeftTopSubjLine, 25,
                                  QStringLiteral("Первая строка итоговых отметок"));
    FRightTopMarkLine = addYLinked(ElementNames::RightTopMarkLine, pBack, FLeftTopSubjLine, 25,
                                   QStringLiteral("Первая строка итоговых отметок"));

    // This runs only after every element exists, because it files the lines and connects the
    // signals in one pass over FElements.
    attachToPages();
}

template<class Element>
Element *LayoutCatalogue::adopt(Element *element)
{
    // The catalogue keeps only a guarded pointer; each element's Qt parent is the preview panel
    // that every add method passes in.
    FElements.emplace_back(element);
    return element;
}

TCenterSlider *LayoutCatalogue::addSlider(QLatin1StringView name, TPart page, int centre,
                                          const QString &hint)
{
    return adopt(new TCenterSlider(QString(name), page, centre, hint, FDrawing,
                                   FPanelPreview));
}

TImgLine *LayoutCatalogue::addLine(QLatin1StringView name, TPart page, int length, const QString &hint)
{
    return adopt(new TImgLine(QString(name), page, length, hint, FDrawing,
                              FPanelPreview));
}

TCenteredImgLine *LayoutCatalogue::addCentered(QLatin1StringView name, TPart page,
                                               TCenterSlider *slider, int length,
                                               const QString &hint)
{
    // The line keeps this slider pointer, and PropagateLinks later matches it through AssocSlider.
    return adopt(new TCenteredImgLine(QString(name), page, slider, length, hint,
                                      FDrawing, FPanelPreview));
}

TXLnkImgLine *LayoutCatalogue::addXLinked(QLatin1StringView name, TPart page, TImgLine *leader,
                                          int length, const QString &hint)
{
    return adopt(new TXLnkImgLine(QString(name), page, leader, length, hint,
                                  FDrawing, FPanelPreview));
}

TYLnkImgLine *LayoutCatalogue::addYLinked(QLatin1StringView name, TPart page, TImgLine *leader,
                                          int length, const QString &hint)
{
    return adopt(new TYLnkImgLine(QString(name), page, leader, length, hint,
                                  FDrawing, FPanelPreview));
}

void LayoutCatalogue::attachToPages()
{
    for (const QPointer<QWidget> &element : FElements) {
        if (auto *line = qobject_cast<TImgLine *>(element.data())) {
            // Part() indexes FPageLines directly. A line whose part is out of range is still
            // connected but belongs to no page, so the page-wide calls skip it.
            const int page = line->Part();
            if (page >= 0 && page < int(FPageLines.size()))
                FPageLines[page].append(line);
            connect(line, &TImgLine::mousePressed, this, &LayoutCatalogue::lineMousePressed);
            connect(line, &TImgLine::mouseMoved, this, &LayoutCatalogue::lineMouseMoved);
            connect(line, &TImgLine::mouseReleased, this, &LayoutCatalogue::lineMouseReleased);
        } else if (auto *slider = qobject_cast<TCenterSlider *>(element.data())) {
            // Sliders are not filed by page; callers reach them through Sliders() and the Fcs
            // fields.
            connect(slider, &TCenterSlider::mousePressed, this,
                    &LayoutCatalogue::sliderMousePressed);
            connect(slider, &TCenterSlider::mouseMoved, this, &LayoutCatalogue::sliderMouseMoved);
            connect(slider, &TCenterSlider::mouseReleased, this,
                    &LayoutCatalogue::sliderMouseReleased);
        }
    }
}

const QList<TImgLine *> &LayoutCatalogue::PageLines(TPart page) const
{
    // A static empty list means an out-of-range page still gets a reference that stays valid.
    static const QList<TImgLine *> none;
    if (page < 0 || page >= int(FPageLines.size()))
        return none;
    return FPageLines[page];
}

QList<TImgLine *> LayoutCatalogue::AllLines() const
{
    QList<TImgLine *> all;
    // Lines come page by page, and in creation order within each page.
    for (const QList<TImgLine *> &lines : FPageLines)
        all += lines;
    return all;
}

QList<TCenterSlider *> LayoutCatalogue::Sliders() const
{
    QList<TCenterSlider *> sliders;
    for (const QPointer<QWidget> &element : FElements)
        if (auto *slider = qobject_cast<TCenterSlider *>(element.data()))
            sliders.append(slider);
    return sliders;
}

QWidget *LayoutCatalogue::ElementByName(const QString &name) const
{
    // Returns the first element whose object name matches, skipping deleted ones; no match gives
    // nullptr.
    for (const QPointer<QWidget> &element : FElements)
        if (element && element->objectName() == name)
            return element.data();
    return nullptr;
}

void LayoutCatalogue::PropagateLinks(QObject *source, const QList<TImgLine *> &lines)
{
    // A slider moves only the centred lines bound to it, each taking the slider's centre; other
    // lines in the list are left alone.
    if (auto *slider = qobject_cast<TCenterSlider *>(source)) {
        for (TImgLine *line : lines)
            if (auto *centred = qobject_cast<TCenteredImgLine *>(line))
                if (centred->AssocSlider() == slider)
                    centred->SetCenterX(slider->CenterMm());
        return;
    }
    // Otherwise the source is a leader: X-linked followers copy its X and Y-linked ones copy its
    // Y. Only direct followers change, because SetX and SetY do not propagate further.
    auto *leader = qobject_cast<TImgLine *>(source);
    if (!leader)
        return;
    for (TImgLine *line : lines) {
        if (auto *xLinked = qobject_cast<TXLnkImgLine *>(line)) {
            if (xLinked->AssocIL() == leader)
                xLinked->SetX(leader->X());
        } else if (auto *yLinked = qobject_cast<TYLnkImgLine *>(line)) {
            if (yLinked->AssocIL() == leader)
                yLinked->SetY(leader->Y());
        }
    }
}

void LayoutCatalogue::PropagateLinks(QObject *source)
{
    // Only the source's own page is searched; an object that is neither a slider nor a line
    // changes nothing.
    if (auto *slider = qobject_cast<TCenterSlider *>(source))
        PropagateLinks(source, PageLines(slider->Part()));
    else if (auto *line = qobject_cast<TImgLine *>(source))
        PropagateLinks(source, PageLines(line->Part()));
}

void LayoutCatalogue::setCentresFromSliders(TCenterSlider *left, TCenterSlider *right,
                                            int &leftCentre, int &rightCentre)
{
    // A null slider leaves its stored centre unchanged.
    if (left)
        leftCentre = left->CenterMm();
    if (right)
        rightCentre = right->CenterMm();
}

void LayoutCatalogue::StoreSliderCentres(TPart page)
{
    // Only the title and front pages have sliders; any other part stores nothing.
    if (page == pTitul)
        setCentresFromSliders(FcsLeftCenterTitul, FcsRightCenterTitul, LeftCenterTitul,
                              RightCenterTitul);
    else if (page == pFront)
        setCentresFromSliders(FcsLeftCenterPril, FcsRightCenterPril, LeftCenterPril,
                              RightCenterPril);
}

void LayoutCatalogue::ShowSliders(TPart page)
{
    if (!IsCreated())
        return;
    // Pointers and centres are copied at call time, so the loop below applies the stored fields,
    // not the sliders' current positions.
    struct PageSliders
    {
        TPart page;
        TCenterSlider *left;
        TCenterSlider *right;
        int leftCentre;
        int rightCentre;
    };
    const PageSliders pages[] = {
        {pTitul, FcsLeftCenterTitul, FcsRightCenterTitul, LeftCenterTitul, RightCenterTitul},
        {pFront, FcsLeftCenterPril, FcsRightCenterPril, LeftCenterPril, RightCenterPril},
    };
    for (const PageSliders &p : pages) {
        // The slider pairs of other pages are hidden; asking for pBack hides all four sliders.
        if (p.page != page) {
            p.left->hide();
            p.right->hide();
            continue;
        }
        // The stored centres overwrite any slider move not saved with StoreSliderCentres. They are
        // set before propagating because PropagateLinks reads CenterMm. For example, with
        // RightCenterTitul at 150, a 60 mm centred line gets X = 150 - 30 = 120.
        p.left->SetCenterMm(p.leftCentre);
        p.right->SetCenterMm(p.rightCentre);
        p.left->show();
        p.right->show();
        PropagateLinks(p.left, PageLines(page));
        PropagateLinks(p.right, PageLines(page));
    }
}

void LayoutCatalogue::ShowPageLines(TPart page, bool visible)
{
    // Each line is visible only on the requested page and only when visible is true, so passing
    // false hides every line.
    for (int p = 0; p < int(FPageLines.size()); ++p)
        for (TImgLine *line : FPageLines[p])
            line->setVisible(p == page && visible);
}

void LayoutCatalogue::ReScaleLines()
{
    // Only the filed lines are placed again here; sliders are not in FPageLines.
    for (const QList<TImgLine *> &lines : FPageLines)
        for (TImgLine *line : lines)
            line->ReScale();
}

} // namespace blankomat
