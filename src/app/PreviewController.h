#pragma once

#include "data/Part.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>

class QKeyEvent;
class QWidget;

namespace blankomat {

class Canvas;
class CatalogueLayout;
class PageLayout;
class QrElementOutput;
class TMainF;
struct PageContent;

// The preview: page composition on the preview image, the grey blank under it, the layout
// elements over it, page switching and zoom.
//
// Layers inside the scroll box, bottom to top: the sheet (PanelPreview, white, sized to the
// page at the zoom and kept PanelOffset px inside the scrolled area), the blank layer (ImgBlank,
// shown while "Показать бланк" is checked: the scanned blank put under the page, lightened, or
// the grey imitation, or both when "Серый бланк вместе со сканом" is checked), the composed page (ImgPreview,
// transparent exactly while the imitation shows), then the layout lines, the sliders and the
// QR element with its pad.
//
// The zoom track bar of the status bar is the only holder of the zoom: every zoom command
// moves it and its change applies the zoom, rebuilds the preview and recomposes the page.
class PreviewController : public QObject
{
    Q_OBJECT

public:
    // Gap between the scrolled area's edge and the sheet, px.
    static constexpr int PanelOffset = 2;

    // Connects the page, zoom, blank and Z-variant commands; the window's commands, menus,
    // status bar, scroll box and preview layers must exist.
    explicit PreviewController(TMainF &window);
    ~PreviewController() override;
    // Stops watching the window's controls; the window calls it before its members go, as
    // the scroll box sends events to its filters while it is being destroyed.
    void detachFromWindow();

    // The single redraw entry: in preview mode clears the page image and composes the current
    // page for the selected graduate; in printer mode composes onto the printer target and
    // clears nothing. Messages about the page (a missing birth date) are shown afterwards, out
    // of any paint handler, one box at most per composition and none while one is open.
    void DrawCurrentPage();
    // The activation steps: both sheets fitted into the visible area (scroll bars hidden
    // meanwhile), the remembered zooms reset to the fit zooms, the title page shown.
    void FitPagesAndShowTitul();
    // Lays the preview out again for the current page and zoom: page image cleared, sliders,
    // imitation, the page's elements, the title page's shared items.
    void RebuildPreview();
    // Keys seen by the window before its controls: "+", "-", "*" zoom unless a memo or an
    // edit field has the focus. Never consumes the key (the control gets it as usual).
    bool keyPressed(QKeyEvent *event);

    // Pages.
    TPart CurrentPage() const { return m_currentPage; }
    // Switches to the page (the three page commands): its remembered zoom applied, the
    // preview rebuilt and the page composed.
    void ShowPage(TPart page);
    // The track bar's position kept as the current page's zoom.
    void RememberZoom();
    int RememberedZoom(TPart page) const { return m_rememberedZoom[page]; }

    // Zoom, in percent of true size.
    enum class ZoomSource { None, TrackBar };
    int ZoomPercent() const;
    int FitZoomTitul() const { return m_fitZoomTitul; }
    int FitZoomPril() const { return m_fitZoomPril; }
    int FitZoomOfCurrentPage() const;
    // Sheet size, scale, element positions and the zoom text from the drawing's Zoom; unless
    // the track bar called, it takes the zoom too (quietly: the zoom is already applied).
    void ApplyZoom(ZoomSource source);
    // The track bar's change: the zoom applied with updates locked, then rebuild and redraw
    // (the redraw only once start-up is over).
    void ZoomTrackBarChange();
    // Fits the sheet into the scroll box's current visible area: the sheet laid out at the
    // exact fit zoom, the track bar quietly at its whole percent (applied by the next track bar
    // change, e.g. the page command of the activation). Returns that percent (40..200).
    int FitPage(int widthMm, int heightMm);
    // Moves the track bar (clamped); the change event does the rest.
    void SetZoomPercent(int percent);
    void ZoomIn();
    void ZoomOut();
    void ZoomTo100();
    // The current page's fit zoom; scrollIntoView as the command does, not as the "*" key.
    void ZoomToFit(bool scrollIntoView = true);

    // Elements and imitation of the current page.
    void ShowSliders();
    void ShowPageElements(bool visible);
    void DrawImitation();
    // "Показать бланк": imitation layer shown or hidden, page image transparent with it, the
    // page's lines follow; nothing is redrawn.
    void SetBlankAppearance(bool shown);

    // Z variant of the appendix pages: 0 one big Z, 1 crossed, 2 a printed Z per free line.
    // The setter checks the menu item and does not redraw (the settings store sets it); any
    // other value is kept, checks no item and draws as the plain big Z.
    int ZView() const { return m_zView; }
    void SetZView(int zView);

    // Printer mode (the drawing layer's OutputMode) composes onto this canvas; null restores
    // the preview image as the only target. The canvas must outlive its use.
    void setPrinterTarget(Canvas *canvas) { m_printerCanvas = canvas; }
    // The messages the current page's composition has for the user, learnt by composing it
    // without output and shown nowhere: a print job asks about them before it sends the page.
    QStringList ComposeWithoutOutput();
    // What the last composition had to tell the user (already shown or being shown).
    QStringList lastWarnings() const { return m_lastWarnings; }
    // The page content of the current graduate, as DrawCurrentPage composes it.
    PageContent pageContent() const;
    // The layout and the QR output the compositions of the preview use (also the proof's).
    PageLayout &pageLayout() const;
    QrElementOutput &qrOutput() const { return *m_qr; }

signals:
    // A composition of the current page has ended (on the preview or the printer target).
    void pageComposed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectCommands();
    void wrapSheetPanel();
    void composeOnPreview(PageContent &content);
    void showWarningsLater(const QStringList &warnings);
    void updateZoomToFitEnabled();
    void placeSheet();
    void drawImitationLayer();
    bool wheelZoom(QEvent *event);

    TMainF &w;
    std::unique_ptr<CatalogueLayout> m_layout;
    std::unique_ptr<QrElementOutput> m_qr;
    QWidget *m_sheetHost = nullptr;  // the scrolled widget: the sheet panel with its margin
    QPointer<QWidget> m_viewport;    // the scroll box's viewport, whose wheel events zoom

    TPart m_currentPage = pTitul;
    std::array<int, 3> m_rememberedZoom{100, 100, 100};
    int m_fitZoomTitul = 0;
    int m_fitZoomPril = 0;
    int m_zView = 0;
    Canvas *m_printerCanvas = nullptr;

    QStringList m_lastWarnings;
    bool m_warningPending = false;  // a box is queued or open
    bool m_composing = false;
};

} // namespace blankomat
