/*
 * Checks the layout catalogue, which creates the blank's thirty widgets on a preview panel:
 * sliders that mark page centres, and image lines, some of which follow a leader element. A
 * hand-written table of every element is compared against what the catalogue creates: names,
 * classes, pages, lengths, leaders and hints. A fixture builds the catalogue at 100 % zoom and
 * applies an empty layout file, so each test starts from fallback positions. Other tests cover
 * link propagation, reading slider centres back, showing page lines, rescaling after a zoom
 * change, mouse signals, widget ownership and the caption text.
 */
#include "layout/CenterSlider.h"
#include "layout/CenteredImgLine.h"
#include "layout/ImgLine.h"
#include "layout/LayoutCaption.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutFile.h"
#include "layout/LayoutStore.h"
#include "layout/XLnkImgLine.h"
#include "layout/YLnkImgLine.h"
#include "render/MmDrawing.h"

#include <QSignalSpy>
#include <QtTest>

#include <map>
#include <memory>

using namespace blankomat;

namespace {

// One expected element; the table's order is also the expected creation order on the panel and the
// order of the named accessors.
struct Entry
{
    const char *name;
    // Class name without its namespace; the elements test prepends "blankomat::" before comparing
    // with the meta-object name.
    const char *className;
    TPart page;
    int length;  // 0 for sliders
    // objectName of the element this one follows, or empty when it follows none: centred lines
    // name a slider, linked lines name another line.
    const char *leader;
    // Sliders report this text as it stands; lines are expected to report it as a bold heading
    // followed by two paragraph tags.
    const char *hint;
};

// The catalogue as the blank needs it, written out independently of the code.
const Entry Catalogue[] = {
    {"csLeftCenterTitul", "TCenterSlider", pTitul, 0, "", "Центр левой страницы титула аттестата"},
    {"csRightCenterTitul", "TCenterSlider", pTitul, 0, "", "Центр правой страницы титула аттестата"},
    {"TitulFio1Line", "TCenteredImgLine", pTitul, 60, "csRightCenterTitul", "Фамилия"},
    {"TitulFio2Line", "TCenteredImgLine", pTitul, 60, "csRightCenterTitul", "Имя и отчество"},
    {"YearLine", "TImgLine", pTitul, 8, "", "Год выпуска"},
    {"SchoolLine", "TCenteredImgLine", pTitul, 90, "csRightCenterTitul",
     "Первая строка названия образовательной организации"},
    {"LocationLine", "TCenteredImgLine", pTitul, 90, "csRightCenterTitul",
     "Первая строка места нахождения образовательной организации"},
    {"TitulDirectorLine", "TImgLine", pTitul, 30, "", "Фамилия и инициалы руководителя"},
    {"TitulDateLine", "TCenteredImgLine", pTitul, 35, "csLeftCenterTitul", "Дата выдачи"},
    {"TitulDublicatLine", "TImgLine", pTitul, 20, "", "Дубликат"},
    {"TitulSlashLine", "TImgLine", pTitul, 3, "", "Знак \"/\""},
    {"TitulIOStatusLine", "TCenteredImgLine", pTitul, 80, "csRightCenterTitul",
     "Первая строка статуса и.о. руководителя"},
    {"csLeftCenterPril", "TCenterSlider", pFront, 0, "", "Центр 4-й страницы приложения"},
    {"csRightCenterPril", "TCenterSlider", pFront, 0, "", "Центр 1-й страницы приложения"},
    {"PrilDirectorLine", "TImgLine", pFront, 30, "", "Фамилия и инициалы руководителя"},
    {"PrilDateLine", "TCenteredImgLine", pFront, 35, "csLeftCenterPril", "Дата выдачи"},
    {"NumLine", "TCenteredImgLine", pFront, 30, "csRightCenterPril", "№ аттестата"},
    {"BirthdayLine", "TCenteredImgLine", pFront, 35, "csRightCenterPril", "Дата рождения"},
    {"PrilFio1Line", "TCenteredImgLine", pFront, 60, "csRightCenterPril", "Фамилия"},
    {"PrilFio2Line", "TCenteredImgLine", pFront, 60, "csRightCenterPril", "Имя и отчество"},
    {"FrontTopSubjLine", "TImgLine", pFront, 116, "", "Первая строка дополнительных сведений"},
    {"FrontTopMarkLine", "TYLnkImgLine", pFront, 25, "FrontTopSubjLine",
     "Первая строка отметок за ГИА"},
    {"PrilSlashLine", "TImgLine", pFront, 3, "", "Знак \"/\""},
    {"PrilIOStatusLine", "TXLnkImgLine", pFront, 80, "FrontTopSubjLine",
     "Первая строка статуса и.о. руководителя"},
    {"FrontDublicatLine", "TImgLine", pFront, 20, "", "Дубликат"},
    {"LeftTopSubjLine", "TImgLine", pBack, 75, "", "Первая строка наименований учебных предметов"},
    {"LeftBottomSubjLine", "TXLnkImgLine", pBack, 75, "LeftTopSubjLine",
     "Последняя строка наименований учебных предметов"},
    {"RightTopSubjLine", "TYLnkImgLine", pBack, 75, "LeftTopSubjLine",
     "Первая строка наименований учебных предметов"},
    {"LeftTopMarkLine", "TYLnkImgLine", pBack, 25, "LeftTopSubjLine",
     "Первая строка итоговых отметок"},
    {"RightTopMarkLine", "TYLnkImgLine", pBack, 25, "LeftTopSubjLine",
     "Первая строка итоговых отметок"},
};

// Finds the leader through whichever of the three following classes the element is, tried in this
// order; plain lines and sliders fall through every cast and give an empty string, matching the
// table's empty leader.
QString leaderName(QWidget *element)
{
    QObject *leader = nullptr;
    if (auto *c = qobject_cast<TCenteredImgLine *>(element))
        leader = c->AssocSlider();
    else if (auto *x = qobject_cast<TXLnkImgLine *>(element))
        leader = x->AssocIL();
    else if (auto *y = qobject_cast<TYLnkImgLine *>(element))
        leader = y->AssocIL();
    // A null leader also gives an empty string, so a following element with no leader set would
    // compare equal to an empty table entry.
    return leader ? leader->objectName() : QString();
}

// What a line shows and reports: its widget geometry and its millimetre span.
struct LineState
{
    // Pixel geometry of the widget. A follower that moved only on screen shows here even if its
    // millimetre span is unchanged.
    QRect geometry;
    int x;
    int length;
    // Millimetres with a fraction, since vertical positions can step by 0.2 mm while x and length
    // are whole millimetres.
    double y;
    // The defaulted comparison checks all four members, so a line counts as changed when either
    // its pixels or its millimetre span differ.
    bool operator==(const LineState &) const = default;
};

// Keyed by objectName and built only from AllLines, so sliders are never part of a snapshot and a
// slider leader's own move never shows in it.
std::map<QString, LineState> snapshot(const LayoutCatalogue &catalogue)
{
    std::map<QString, LineState> states;
    for (TImgLine *line : catalogue.AllLines()) {
        const TLineSpan span = line->GetLineSpan();
        states[line->objectName()] = {line->geometry(), span.X, span.Length, span.Y};
    }
    return states;
}

// A catalogue with all elements created on a 1100 × 780 panel and placed as the layout store
// places them when the layout file holds no key.
struct Layout
{
    Layout()
    {
        // Zoom and screen scale are set before the catalogue exists, so the elements are created
        // and positioned with the 1.0 scale the pixel expectations assume.
        drawing.Zoom = 1.0f;
        drawing.UpdateScreenScale();
        panel = std::make_unique<QWidget>();
        panel->resize(1100, 780);
        catalogue = std::make_unique<LayoutCatalogue>(panel.get(), &drawing);
        catalogue->CreateLayoutElements();
        // A layout without any key: what the store gives every element then.
        LayoutStore(catalogue.get(), nullptr, nullptr).ApplyPositions(LayoutFile());
    }

    // The pixel expectations in these tests match 3.7795 px per mm, for example 20 mm giving
    // Round(75.59) = 76 px.
    MmDrawing drawing{96};
    std::unique_ptr<QWidget> panel;
    std::unique_ptr<LayoutCatalogue> catalogue;
};

} // namespace

class TestLayoutCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Sets the default locale once for the whole run, so any locale-dependent text the elements
    // build follows Russian rules in every test.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    // Before CreateLayoutElements the catalogue reports nothing created, has empty page and line
    // lists and finds no element by name.
    void emptyBeforeCreation()
    {
        MmDrawing drawing(96);
        QWidget panel;
        LayoutCatalogue catalogue(&panel, &drawing);
        QVERIFY(!catalogue.IsCreated());
        QVERIFY(catalogue.PageLines(pTitul).isEmpty());
        QVERIFY(catalogue.AllLines().isEmpty());
        QCOMPARE(catalogue.ElementByName("YearLine"), nullptr);
    }

    // Thirty elements on the panel in creation order; the page lists keep the same order.
    void creationOrder()
    {
        Layout layout;
        QStringList expected;
        QStringList expectedPages[3];
        // Every entry is expected on the panel, but sliders are left out of the page lists, which
        // hold lines only.
        for (const Entry &e : Catalogue) {
            expected << e.name;
            if (QByteArray(e.className) != "TCenterSlider")
                expectedPages[e.page] << e.name;
        }
        QStringList created;
        // Direct children only, so any widgets an element owns itself do not disturb the creation
        // order.
        for (QWidget *w : layout.panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            created << w->objectName();
        QCOMPARE(created, expected);

        for (TPart page : {pTitul, pFront, pBack}) {
            QStringList names;
            for (TImgLine *line : layout.catalogue->PageLines(page))
                names << line->objectName();
            QCOMPARE(names, expectedPages[page]);
        }
        // Twenty-six lines plus four sliders make up the thirty panel children.
        QCOMPARE(layout.catalogue->AllLines().size(), 26);
        QCOMPARE(layout.catalogue->Sliders().size(), 4);

        // A second creation adds nothing.
        layout.catalogue->CreateLayoutElements();
        // A second call must be a no-op: the panel still has exactly thirty direct children.
        QCOMPARE(layout.panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 30);
    }

    // One data row per table entry, named after the element so a failure names the element at
    // fault.
    void elements_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(Catalogue)); ++i)
            QTest::newRow(Catalogue[i].name) << i;
    }

    void elements()
    {
        QFETCH(int, index);
        const Entry &e = Catalogue[index];
        Layout layout;
        QWidget *element = layout.catalogue->ElementByName(e.name);
        QVERIFY(element);
        QCOMPARE(element->objectName(), QString(e.name));
        // The meta-object's class name carries the namespace, hence the prefix.
        QCOMPARE(QByteArray(element->metaObject()->className()),
                 QByteArray("blankomat::") + e.className);
        QCOMPARE(element->parentWidget(), layout.panel.get());
        // Every element starts hidden; pages and sliders are shown only on request.
        QVERIFY(element->isHidden());
        QCOMPARE(leaderName(element), QString(e.leader));

        if (auto *slider = qobject_cast<TCenterSlider *>(element)) {
            QCOMPARE(slider->Part(), e.page);
            QCOMPARE(slider->ConstHint(), QString(e.hint));
            // Sliders have no length or line hint, so the line checks below are skipped for them.
            return;
        }
        auto *line = qobject_cast<TImgLine *>(element);
        QVERIFY(line);
        QCOMPARE(line->Part(), e.page);
        QCOMPARE(line->Length(), e.length);
        QCOMPARE(line->ConstHint(), QString("<b>%1</b><p><p>").arg(e.hint));
        // Hint may append the current position after the constant part, as the slider hint in
        // fallbackLayout shows with the centre in millimetres.
        QVERIFY(line->Hint().startsWith(line->ConstHint()));
    }

    // Each named accessor must return the element of the table row at the same index.
    void namedAccessors()
    {
        Layout layout;
        const LayoutCatalogue &c = *layout.catalogue;
        const QList<QWidget *> named = {
            c.csLeftCenterTitul(), c.csRightCenterTitul(), c.TitulFio1Line(), c.TitulFio2Line(),
            c.YearLine(), c.SchoolLine(), c.LocationLine(), c.TitulDirectorLine(),
            c.TitulDateLine(), c.TitulDublicatLine(), c.TitulSlashLine(), c.TitulIOStatusLine(),
            c.csLeftCenterPril(), c.csRightCenterPril(), c.PrilDirectorLine(), c.PrilDateLine(),
            c.NumLine(), c.BirthdayLine(), c.PrilFio1Line(), c.PrilFio2Line(),
            c.FrontTopSubjLine(), c.FrontTopMarkLine(), c.PrilSlashLine(), c.PrilIOStatusLine(),
            c.FrontDublicatLine(), c.LeftTopSubjLine(), c.LeftBottomSubjLine(),
            c.RightTopSubjLine(), c.LeftTopMarkLine(), c.RightTopMarkLine()};
        QCOMPARE(named.size(), int(std::size(Catalogue)));
        for (int i = 0; i < named.size(); ++i)
            QCOMPARE(named[i]->objectName(), QString(Catalogue[i].name));
    }

    // A layout without positions: lines at 20 mm / 20.0 mm, centres at the sheet halves'
    // middles; centred lines take their centre when the page's sliders are shown.
    void fallbackLayout()
    {
        Layout layout;
        LayoutCatalogue &c = *layout.catalogue;
        // Fallback centres in whole millimetres, one per slider, before any slider is shown.
        QCOMPARE(c.LeftCenterTitul, 55);
        QCOMPARE(c.RightCenterTitul, 165);
        QCOMPARE(c.LeftCenterPril, 72);
        QCOMPARE(c.RightCenterPril, 217);
        for (TImgLine *line : c.AllLines()) {
            QCOMPARE(line->Y(), 20.0);
            QVERIFY(line->isHidden());
            // Centred lines are skipped here because their X is taken from their slider only when
            // that page's sliders are shown.
            if (!qobject_cast<TCenteredImgLine *>(line))
                QCOMPARE(line->X(), 20);
        }
        // Linked lines took the position into their own fields and pixels too.
        QCOMPARE(c.LeftBottomSubjLine()->geometry().topLeft(), QPoint(76, 72));
        QCOMPARE(c.RightTopSubjLine()->geometry().topLeft(), QPoint(76, 72));

        // Showing the titul sliders re-centres that page's lines: TitulFio1Line gets 165 − 60 / 2
        // = 135 and TitulDateLine 55 − 35 / 2 = 55 − 17 = 38 by integer division, while the front
        // page's sliders stay hidden.
        c.ShowSliders(pTitul);
        QCOMPARE(c.TitulFio1Line()->X(), 135);
        QCOMPARE(c.TitulFio1Line()->Y(), 20.0);
        QCOMPARE(c.TitulDateLine()->X(), 38);
        QCOMPARE(c.csRightCenterTitul()->CenterMm(), 165);
        QVERIFY(!c.csLeftCenterTitul()->isHidden());
        QVERIFY(!c.csRightCenterTitul()->isHidden());
        QVERIFY(c.csLeftCenterPril()->isHidden());
        QVERIFY(c.csRightCenterPril()->isHidden());
        // A slider's full hint starts with its bold heading and then its centre, here 165 mm, in
        // the text.
        QVERIFY(c.csRightCenterTitul()->Hint().startsWith(
            "<b>Центр правой страницы титула аттестата</b><p><p>Слева <b>165</b> мм"));

        // The back page has no sliders, so showing it hides all four.
        c.ShowSliders(pBack);
        for (TCenterSlider *slider : c.Sliders())
            QVERIFY(slider->isHidden());
    }

    // Moving a leader moves exactly the lines that follow it, and only through propagation.
    void followers_data()
    {
        // Each row names a leader and the exact set of elements that must change when it moves and
        // its links are propagated.
        QTest::addColumn<QString>("leader");
        QTest::addColumn<QStringList>("followers");

        QTest::newRow("LeftTopSubjLine")
            << "LeftTopSubjLine"
            << QStringList{"LeftBottomSubjLine", "RightTopSubjLine", "LeftTopMarkLine",
                           "RightTopMarkLine"};
        QTest::newRow("FrontTopSubjLine")
            << "FrontTopSubjLine" << QStringList{"FrontTopMarkLine", "PrilIOStatusLine"};
        QTest::newRow("csRightCenterTitul")
            << "csRightCenterTitul"
            << QStringList{"TitulFio1Line", "TitulFio2Line", "SchoolLine", "LocationLine",
                           "TitulIOStatusLine"};
        QTest::newRow("csLeftCenterTitul") << "csLeftCenterTitul" << QStringList{"TitulDateLine"};
        QTest::newRow("csRightCenterPril")
            << "csRightCenterPril"
            << QStringList{"NumLine", "BirthdayLine", "PrilFio1Line", "PrilFio2Line"};
        QTest::newRow("csLeftCenterPril") << "csLeftCenterPril" << QStringList{"PrilDateLine"};
        // Plain lines that lead nothing: propagation from them must leave every other line as it
        // was.
        QTest::newRow("YearLine leads nothing") << "YearLine" << QStringList{};
        QTest::newRow("PrilSlashLine leads nothing") << "PrilSlashLine" << QStringList{};
    }

    void followers()
    {
        QFETCH(QString, leader);
        QFETCH(QStringList, followers);

        // Sliders of both pages are shown so centred lines on either page already sit on their
        // centres before the move.
        Layout layout;
        LayoutCatalogue &c = *layout.catalogue;
        c.ShowSliders(pTitul);
        c.ShowSliders(pFront);
        QWidget *source = c.ElementByName(leader);
        QVERIFY(source);
        auto *sourceLine = qobject_cast<TImgLine *>(source);
        auto *sourceSlider = qobject_cast<TCenterSlider *>(source);

        // Move the leader by itself first: no follower may change before propagation.
        const auto before = snapshot(c);
        // Line leaders move 7 mm right and 3.4 mm down; slider leaders can only move their centre,
        // so they move 7 mm right.
        if (sourceLine) {
            sourceLine->SetX(sourceLine->X() + 7);
            sourceLine->SetY(sourceLine->Y() + 3.4);
        } else {
            sourceSlider->SetCenterMm(sourceSlider->CenterMm() + 7);
        }
        auto afterMove = snapshot(c);
        afterMove.erase(leader);
        // Only geometry is compared here: moving the leader alone must not drag any other widget
        // on screen.
        for (const auto &[name, state] : afterMove)
            QCOMPARE(state.geometry, before.at(name).geometry);

        // Single-argument form; the follower sets below prove it reaches followers on the leader's
        // own page.
        c.PropagateLinks(source);
        auto after = snapshot(c);
        QStringList changed;
        // A line counts as changed if its pixels or its millimetre span differ from the first
        // snapshot; the leader itself is excluded.
        for (const auto &[name, state] : after)
            if (name != leader && !(state == before.at(name)))
                changed << name;
        changed.sort();
        followers.sort();
        QCOMPARE(changed, followers);

        for (const QString &name : followers) {
            auto *line = qobject_cast<TImgLine *>(c.ElementByName(name));
            // Centred followers appear only in rows whose leader is a slider, so sourceSlider is
            // set whenever this branch is taken.
            if (auto *centred = qobject_cast<TCenteredImgLine *>(line)) {
                QCOMPARE(centred->CenterX(), sourceSlider->CenterMm());
                // The centred line's left end is the centre minus half its length by integer
                // division.
                QCOMPARE(centred->X(), sourceSlider->CenterMm() - centred->Length() / 2);
            } else if (qobject_cast<TXLnkImgLine *>(line)) {
                // X-linked followers take the leader's X in millimetres and in pixels; Y-linked
                // followers below take its Y the same way.
                QCOMPARE(line->X(), sourceLine->X());
                QCOMPARE(line->x(), sourceLine->x());
            } else {
                QCOMPARE(line->Y(), sourceLine->Y());
                QCOMPARE(line->y(), sourceLine->y());
            }
        }
    }

    // Propagation over another page's list reaches none of the source's followers.
    void propagationStaysInTheGivenList()
    {
        Layout layout;
        LayoutCatalogue &c = *layout.catalogue;
        // The leader is moved before the snapshot, so only the propagation itself could change
        // anything afterwards.
        c.LeftTopSubjLine()->SetY(33.0);
        const auto before = snapshot(c);
        // The front page's list holds none of LeftTopSubjLine's back-page followers, so nothing
        // may move.
        c.PropagateLinks(c.LeftTopSubjLine(), c.PageLines(pFront));
        QVERIFY(snapshot(c) == before);
        // RightTopSubjLine keeps its fallback row: 76 px for 20 mm, less the 4 px offset.
        QCOMPARE(c.RightTopSubjLine()->y(), layout.drawing.MmToScreenY(20.0) - 4);
    }

    void storeSliderCentres_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("expectedCentres");  // LeftTitul, RightTitul, LeftPril, RightPril

        // Each slider dragged 10 px to the right: 55 -> 58, 165 -> 168, 72 -> 75, 217 -> 220.
        QTest::newRow("title") << int(pTitul) << QList<int>{58, 168, 72, 217};
        // Only the page passed in has its sliders read back into the stored centres; the back page
        // has no sliders, so all four centres stay at their fallback values.
        QTest::newRow("front") << int(pFront) << QList<int>{55, 165, 75, 220};
        QTest::newRow("back") << int(pBack) << QList<int>{55, 165, 72, 217};
    }

    void storeSliderCentres()
    {
        QFETCH(int, page);
        QFETCH(QList<int>, expectedCentres);

        Layout layout;
        LayoutCatalogue &c = *layout.catalogue;
        c.ShowSliders(pTitul);
        c.ShowSliders(pFront);
        // Moving the widgets directly by pixels leaves the stored centres alone until
        // StoreSliderCentres reads them back, for example 208 px + 10 px = 218 px, which is 57.7
        // mm and rounds to 58.
        for (TCenterSlider *slider : c.Sliders())
            slider->move(slider->x() + 10, slider->y());
        c.StoreSliderCentres(TPart(page));
        QCOMPARE((QList<int>{c.LeftCenterTitul, c.RightCenterTitul, c.LeftCenterPril,
                             c.RightCenterPril}),
                 expectedCentres);
    }

    void showPageLines()
    {
        Layout layout;
        LayoutCatalogue &c = *layout.catalogue;
        c.ShowPageLines(pFront, true);
        for (TImgLine *line : c.AllLines())
            QCOMPARE(!line->isHidden(), line->Part() == pFront);
        c.ShowPageLines(pFront, false);
        for (TImgLine *line : c.AllLines())
            QVERIFY(line->isHidden());
    }

    void reScaleAfterZoom()
    {
        Layout layout;
        LayoutCatalogue &c = *layout.catalogue;
        layout.drawing.Zoom = 2.0f;
        layout.drawing.UpdateScreenScale();
        // ReScaleLines recomputes every line's pixels from its millimetres under the new scale.
        c.ReScaleLines();
        // 20 mm at 200 % is 151.18 px; 116 mm is 876.85 px.
        QCOMPARE(c.FrontTopSubjLine()->geometry(), QRect(151, 147, 877, 9));
        // 25 mm at 200 % is 188.98 px and rounds to 189; the top 147 is 151 less the 4 px row
        // offset, and the height 9 does not change with zoom.
        QCOMPARE(c.RightTopMarkLine()->geometry(), QRect(151, 147, 189, 9));
    }

    void mouseSignalsReachTheCatalogue()
    {
        Layout layout;
        LayoutCatalogue &c = *layout.catalogue;
        // The panel and the titul page are shown so the widgets receiving the synthetic events are
        // visible.
        layout.panel->show();
        c.ShowSliders(pTitul);
        c.ShowPageLines(pTitul, true);
        QSignalSpy linePressed(&c, &LayoutCatalogue::lineMousePressed);
        QSignalSpy lineReleased(&c, &LayoutCatalogue::lineMouseReleased);
        QSignalSpy sliderPressed(&c, &LayoutCatalogue::sliderMousePressed);
        QSignalSpy sliderMoved(&c, &LayoutCatalogue::sliderMouseMoved);

        // Positions are in the target widget's own coordinates.
        QTest::mousePress(c.YearLine(), Qt::RightButton, {}, QPoint(3, 4));
        QTest::mouseRelease(c.YearLine(), Qt::RightButton, {}, QPoint(3, 4));
        QTest::mousePress(c.csLeftCenterTitul(), Qt::LeftButton, {}, QPoint(16, 4));
        QTest::mouseMove(c.csLeftCenterTitul(), QPoint(20, 4));

        QCOMPARE(linePressed.size(), 1);
        // The line signal carries the line and the pressed button.
        QCOMPARE(linePressed[0][0].value<TImgLine *>(), c.YearLine());
        QCOMPARE(linePressed[0][1].value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(lineReleased.size(), 1);
        QCOMPARE(sliderPressed.size(), 1);
        QCOMPARE(sliderPressed[0][0].value<TCenterSlider *>(), c.csLeftCenterTitul());
        // At least one move signal is required, as more than one may arrive for a single move.
        QVERIFY(sliderMoved.size() >= 1);
        // The signal's third argument is the pointer position in the slider's coordinates.
        QCOMPARE(sliderMoved.last()[2].toPoint(), QPoint(20, 4));
        // Releasing ends the slider press so no press state outlives the test.
        QTest::mouseRelease(c.csLeftCenterTitul(), Qt::LeftButton, {}, QPoint(20, 4));
    }

    // The catalogue deletes its elements; a panel deleted first takes them along safely.
    void ownership_data()
    {
        QTest::addColumn<bool>("panelFirst");
        QTest::newRow("catalogue first") << false;
        QTest::newRow("panel first") << true;
    }

    void ownership()
    {
        QFETCH(bool, panelFirst);
        Layout layout;
        // QPointer becomes null once the widget is deleted, whoever deletes it.
        QPointer<QWidget> year = layout.catalogue->YearLine();
        if (panelFirst) {
            // Deleting the panel deletes its child elements; the catalogue is then destroyed with
            // its elements already gone.
            layout.panel.reset();
            QVERIFY(year.isNull());
            layout.catalogue.reset();
        } else {
            // Destroying the catalogue deletes its elements, which also removes them from the
            // panel, leaving it with no child widgets at all.
            layout.catalogue.reset();
            QVERIFY(year.isNull());
            QVERIFY(layout.panel->findChildren<QWidget *>().isEmpty());
        }
    }

    void caption_data()
    {
        QTest::addColumn<QString>("imported");
        QTest::addColumn<QString>("layoutFile");
        QTest::addColumn<QString>("expected");

        // Rows cover an empty import, which drops the sheet part, an empty layout path, which
        // gives the default-layout name, and folders, which never appear.
        QTest::newRow("nothing imported, default layout")
            << "" << "" << "Бланкомат 3.4.1 - Настройки макета: \"По умолчанию\"";
        QTest::newRow("sheet and layout file")
            << "/home/school/Документы/Ведомость 11А.xlsx" << "/home/school/Мой принтер.blm"
            << "Бланкомат 3.4.1 - \"Ведомость 11А\" - Настройки макета: \"Мой принтер\"";
        QTest::newRow("layout in any folder")
            << "" << "/media/usb/макеты/Canon.blm"
            << "Бланкомат 3.4.1 - Настройки макета: \"Canon\"";
        // Only the last extension is removed: "11А.2025.xlsx" becomes "11А.2025".
        QTest::newRow("only the last extension goes")
            << "/tmp/11А.2025.xlsx" << ""
            << "Бланкомат 3.4.1 - \"11А.2025\" - Настройки макета: \"По умолчанию\"";
    }

    void caption()
    {
        QFETCH(QString, imported);
        QFETCH(QString, layoutFile);
        QFETCH(QString, expected);
        // LayoutCaption is a free function of the two paths, so no catalogue is needed.
        QCOMPARE(LayoutCaption(imported, layoutFile), expected);
    }
};

QTEST_MAIN(TestLayoutCatalogue)
#include "tst_layoutcatalogue.moc"
