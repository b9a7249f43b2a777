#pragma once

#include "data/Part.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <array>
#include <vector>

class QWidget;

namespace blankomat {

class MmDrawing;
class TImgLine;
class TXLnkImgLine;
class TYLnkImgLine;
class TCenteredImgLine;
class TCenterSlider;

// The blank layout's fixed set of named elements: four page-centre sliders and twenty-six
// layout lines (the QR element is the window's). The names (util/ElementNames.h) are the keys
// of the layout file and the names by which the page compositions find their positions; each
// element's objectName is its name. Positions come from the layout store.
//
// The catalogue owns the elements (they are child widgets of the preview panel, and are
// deleted with the catalogue unless the panel has gone first). The page lists hold each
// page's lines in creation order and do not own them. Every element's mouse press, move and
// release is forwarded through the catalogue's signals.
class LayoutCatalogue : public QObject
{
    Q_OBJECT

public:
    // Positions that apply where a layout gives none (the layout store reads with them).
    static constexpr int FallbackX = 20;
    static constexpr double FallbackY = 20.0;
    static constexpr int FallbackLeftCenterTitul = 55;
    static constexpr int FallbackRightCenterTitul = 165;
    static constexpr int FallbackLeftCenterPril = 72;
    static constexpr int FallbackRightCenterPril = 217;

    // panelPreview: the sheet panel the elements lie on (origin = the sheet's top-left corner).
    // drawing: the preview scale. Both must outlive the catalogue's use of them.
    LayoutCatalogue(QWidget *panelPreview, const MmDrawing *drawing, QObject *parent = nullptr);
    ~LayoutCatalogue() override;

    // Creates the thirty elements (hidden) in catalogue order, fills the page lists and
    // connects the mouse signals. Does nothing once the elements exist.
    void CreateLayoutElements();
    bool IsCreated() const { return !FElements.empty(); }

    // The lines of one page in creation order (empty for any other value, and before creation).
    const QList<TImgLine *> &PageLines(TPart page) const;
    // The lines of all three pages, page by page.
    QList<TImgLine *> AllLines() const;
    // The four sliders in creation order.
    QList<TCenterSlider *> Sliders() const;
    // The element with this name (exact spelling), or nullptr.
    QWidget *ElementByName(const QString &name) const;

    // One step of link propagation from a moved element over the given lines: the lines
    // centred on a moved slider take its centre; the lines that follow a moved line take its
    // X (TXLnkImgLine) or Y (TYLnkImgLine). Anything else as source changes nothing.
    void PropagateLinks(QObject *source, const QList<TImgLine *> &lines);
    // The same over the source's own page.
    void PropagateLinks(QObject *source);

    // The page's centre variables taken from its sliders (the back has none).
    void StoreSliderCentres(TPart page);

    // Preview helpers for a page being shown: the page's sliders take their centre variables
    // and are shown (their centred lines follow), the other sliders are hidden.
    void ShowSliders(TPart page);
    // The page's lines get the given visibility; the lines of the other pages are hidden.
    void ShowPageLines(TPart page, bool visible);
    // Every line placed again at the current preview scale (after a zoom change).
    void ReScaleLines();

    // Slider centres, whole millimetres: stored in the layout file, used by the pages.
    int LeftCenterTitul = 0;
    int RightCenterTitul = 0;
    int LeftCenterPril = 0;
    int RightCenterPril = 0;

    // The named elements (nullptr before creation).
    TCenterSlider *csLeftCenterTitul() const { return FcsLeftCenterTitul; }
    TCenterSlider *csRightCenterTitul() const { return FcsRightCenterTitul; }
    TCenteredImgLine *TitulFio1Line() const { return FTitulFio1Line; }
    TCenteredImgLine *TitulFio2Line() const { return FTitulFio2Line; }
    TImgLine *YearLine() const { return FYearLine; }
    TCenteredImgLine *SchoolLine() const { return FSchoolLine; }
    TCenteredImgLine *LocationLine() const { return FLocationLine; }
    TImgLine *TitulDirectorLine() const { return FTitulDirectorLine; }
    TCenteredImgLine *TitulDateLine() const { return FTitulDateLine; }
    TImgLine *TitulDublicatLine() const { return FTitulDublicatLine; }
    TImgLine *TitulSlashLine() const { return FTitulSlashLine; }
    TCenteredImgLine *TitulIOStatusLine() const { return FTitulIOStatusLine; }
    TCenterSlider *csLeftCenterPril() const { return FcsLeftCenterPril; }
    TCenterSlider *csRightCenterPril() const { return FcsRightCenterPril; }
    TImgLine *PrilDirectorLine() const { return FPrilDirectorLine; }
    TCenteredImgLine *PrilDateLine() const { return FPrilDateLine; }
    TCenteredImgLine *NumLine() const { return FNumLine; }
    TCenteredImgLine *BirthdayLine() const { return FBirthdayLine; }
    TCenteredImgLine *PrilFio1Line() const { return FPrilFio1Line; }
    TCenteredImgLine *PrilFio2Line() const { return FPrilFio2Line; }
    TImgLine *FrontTopSubjLine() const { return FFrontTopSubjLine; }
    TYLnkImgLine *FrontTopMarkLine() const { return FFrontTopMarkLine; }
    TImgLine *PrilSlashLine() const { return FPrilSlashLine; }
    TXLnkImgLine *PrilIOStatusLine() const { return FPrilIOStatusLine; }
    TImgLine *FrontDublicatLine() const { return FFrontDublicatLine; }
    TImgLine *LeftTopSubjLine() const { return FLeftTopSubjLine; }
    TXLnkImgLine *LeftBottomSubjLine() const { return FLeftBottomSubjLine; }
    TYLnkImgLine *RightTopSubjLine() const { return FRightTopSubjLine; }
    TYLnkImgLine *LeftTopMarkLine() const { return FLeftTopMarkLine; }
    TYLnkImgLine *RightTopMarkLine() const { return FRightTopMarkLine; }

signals:
    // Pointer positions are pixels relative to the element (ImgLineMouseDown/Move/Up and the
    // slider handlers of the window).
    void lineMousePressed(blankomat::TImgLine *line, Qt::MouseButton button, QPoint pos);
    void lineMouseMoved(blankomat::TImgLine *line, Qt::MouseButtons buttons, QPoint pos);
    void lineMouseReleased(blankomat::TImgLine *line, Qt::MouseButton button, QPoint pos);
    void sliderMousePressed(blankomat::TCenterSlider *slider, Qt::MouseButton button, QPoint pos);
    void sliderMouseMoved(blankomat::TCenterSlider *slider, Qt::MouseButtons buttons, QPoint pos);
    void sliderMouseReleased(blankomat::TCenterSlider *slider, Qt::MouseButton button, QPoint pos);

private:
    TCenterSlider *addSlider(QLatin1StringView name, TPart page, int centre, const QString &hint);
    TImgLine *addLine(QLatin1StringView name, TPart page, int length, const QString &hint);
    TCenteredImgLine *addCentered(QLatin1StringView name, TPart page, TCenterSlider *slider,
                                  int length, const QString &hint);
    TXLnkImgLine *addXLinked(QLatin1StringView name, TPart page, TImgLine *leader, int length,
                             const QString &hint);
    TYLnkImgLine *addYLinked(QLatin1StringView name, TPart page, TImgLine *leader, int length,
                             const QString &hint);
    template<class Element> Element *adopt(Element *element);
    void attachToPages();
    void setCentresFromSliders(TCenterSlider *left, TCenterSlider *right, int &leftCentre,
                               int &rightCentre);

    QWidget *FPanelPreview;
    const MmDrawing *FDrawing;
    // All thirty in creation order; guarded, as the panel may delete them first.
    std::vector<QPointer<QWidget>> FElements;
    std::array<QList<TImgLine *>, 3> FPageLines;

    TCenterSlider *FcsLeftCenterTitul = nullptr;
    TCenterSlider *FcsRightCenterTitul = nullptr;
    TCenteredImgLine *FTitulFio1Line = nullptr;
    TCenteredImgLine *FTitulFio2Line = nullptr;
    TImgLine *FYearLine = nullptr;
    TCenteredImgLine *FSchoolLine = nullptr;
    TCenteredImgLine *FLocationLine = nullptr;
    TImgLine *FTitulDirectorLine = nullptr;
    TCenteredImgLine *FTitulDateLine = nullptr;
    TImgLine *FTitulDublicatLine = nullptr;
    TImgLine *FTitulSlashLine = nullptr;
    TCenteredImgLine *FTitulIOStatusLine = nullptr;
    TCenterSlider *FcsLeftCenterPril = nullptr;
    TCenterSlider *FcsRightCenterPril = nullptr;
    TImgLine *FPrilDirectorLine = nullptr;
    TCenteredImgLine *FPrilDateLine = nullptr;
    TCenteredImgLine *FNumLine = nullptr;
    TCenteredImgLine *FBirthdayLine = nullptr;
    TCenteredImgLine *FPrilFio1Line = nullptr;
    TCenteredImgLine *FPrilFio2Line = nullptr;
    TImgLine *FFrontTopSubjLine = nullptr;
    TYLnkImgLine *FFrontTopMarkLine = nullptr;
    TImgLine *FPrilSlashLine = nullptr;
    TXLnkImgLine *FPrilIOStatusLine = nullptr;
    TImgLine *FFrontDublicatLine = nullptr;
    TImgLine *FLeftTopSubjLine = nullptr;
    TXLnkImgLine *FLeftBottomSubjLine = nullptr;
    TYLnkImgLine *FRightTopSubjLine = nullptr;
    TYLnkImgLine *FLeftTopMarkLine = nullptr;
    TYLnkImgLine *FRightTopMarkLine = nullptr;
};

} // namespace blankomat
