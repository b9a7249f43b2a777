#include "app/PreviewController.h"

#include "app/BlankUnderlay.h"
#include "app/CatalogueLayout.h"
#include "app/CommandTable.h"
#include "app/ImageLayer.h"
#include "app/KeyTargets.h"
#include "app/LayoutEditor.h"
#include "app/LayoutCommands.h"
#include "app/MainMenus.h"
#include "app/MainStatusBar.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/QrElementOutput.h"
#include "app/RadioGroup.h"
#include "app/Ribbon.h"
#include "app/SharedDataPanel.h"
#include "app/StoredPageContent.h"
#include "layout/ImgLine.h"
#include "layout/ImgQR.h"
#include "layout/LayoutCatalogue.h"
#include "layout/QRPad.h"
#include "render/BlankImitation.h"
#include "render/CompositionFrame.h"
#include "render/PageComposer.h"
#include "render/PageContent.h"
#include "render/PainterCanvas.h"
#include "render/RecordingCanvas.h"
#include "render/PreviewGeometry.h"
#include "render/TitulComposer.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace blankomat {

namespace {

constexpr int ZoomPanel = 3;  // status bar panel with the zoom text

// Window updates of the preview off and the hourglass on for the lifetime of the guard, so a
// rebuild is painted once, finished, whatever happens in between.
class PreviewUpdateLock
{
public:
    explicit PreviewUpdateLock(QWidget *preview)
        : m_preview(preview)
        , m_wasEnabled(preview->updatesEnabled())
    {
        m_preview->setUpdatesEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~PreviewUpdateLock()
    {
        QApplication::restoreOverrideCursor();
        m_preview->setUpdatesEnabled(m_wasEnabled);
    }
    PreviewUpdateLock(const PreviewUpdateLock &) = delete;
    PreviewUpdateLock &operator=(const PreviewUpdateLock &) = delete;

private:
    QWidget *m_preview;
    bool m_wasEnabled;
};

void fillWhite(QImage &image, QSize size)
{
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
}

} // namespace

PreviewController::PreviewController(TMainF &window)
    : QObject(&window)
    , w(window)
    , m_layout(std::make_unique<CatalogueLayout>(*window.Layout))
    , m_qr(std::make_unique<QrElementOutput>(window.ImgQR))
{
    wrapSheetPanel();
    connectCommands();
    m_viewport = w.sScrollBox->viewport();
    m_viewport->installEventFilter(this);
    w.ImgBlank->setVisible(w.commands->acBlankAppearance->isChecked());
    w.ImgPreview->setTransparent(w.commands->acBlankAppearance->isChecked());
    w.sStatusBar->setPanelText(ZoomPanel, PreviewGeometry::ZoomText(w.Drawing.Zoom));
    updateZoomToFitEnabled();
}

PreviewController::~PreviewController()
{
    detachFromWindow();
}

void PreviewController::detachFromWindow()
{
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    m_viewport = nullptr;
}

// The scroll area places its widget at the scrolled origin; the sheet keeps its offset inside
// a host widget that takes the scroll box's dark background. The scrolled extent ends with the
// sheet (no margin after it), so a fit zoom rounded up by a fraction of a percent still shows
// the whole sheet without scroll bars.
void PreviewController::wrapSheetPanel()
{
    QWidget *panel = w.sScrollBox->takeWidget();
    m_sheetHost = new QWidget;
    m_sheetHost->setObjectName(QStringLiteral("PanelPreviewHost"));
    m_sheetHost->setBackgroundRole(QPalette::Dark);
    panel->setParent(m_sheetHost);
    panel->move(PanelOffset, PanelOffset);
    panel->show();
    m_sheetHost->resize(panel->size() + QSize(PanelOffset, PanelOffset));
    w.sScrollBox->setWidget(m_sheetHost);
}

void PreviewController::connectCommands()
{
    CommandTable *c = w.commands;
    connect(c->acShowTitul, &QAction::triggered, this, [this] { ShowPage(pTitul); });
    connect(c->acShowFront, &QAction::triggered, this, [this] { ShowPage(pFront); });
    connect(c->acShowBack, &QAction::triggered, this, [this] { ShowPage(pBack); });

    connect(c->acZoomIn, &QAction::triggered, this, &PreviewController::ZoomIn);
    connect(c->acZoomOut, &QAction::triggered, this, &PreviewController::ZoomOut);
    connect(c->acZoomTo100, &QAction::triggered, this, &PreviewController::ZoomTo100);
    connect(c->acZoomToFit, &QAction::triggered, this, [this] { ZoomToFit(true); });
    connect(w.sStatusBar->ZoomTrackBar, &QSlider::valueChanged, this, &PreviewController::ZoomTrackBarChange);

    connect(c->acBlankAppearance, &QAction::toggled, this, &PreviewController::SetBlankAppearance);

    connect(w.menus->zViewGroup, &QActionGroup::triggered, this, [this](QAction *item) {
        SetZView(item->data().toInt());
        DrawCurrentPage();
    });

    // Every other input of the compositions that the window does not already redraw for.
    QAction *options[] = {c->acPrintFIO, c->acPrintSchoolName, c->acPrintDates, c->acPrintChief, c->acPrintIO,
                          c->acPrintQR, c->acPrintDublicat, c->acPrintAttNumber, c->acPrintMoreInfo};
    for (QAction *option : options)
        connect(option, &QAction::toggled, this, &PreviewController::DrawCurrentPage);
    // "Дубликат" and the 12-point translation redraw through their own coupled handlers, which
    // know when a redraw is due (once per change, never under the wait panel).
}

// ---------------------------------------------------------------------------------------------
// Composition

PageContent PreviewController::pageContent() const
{
    PageContent content;
    const int row = w.lbPupils->currentRow();
    if (row >= 0 && row < w.Graduates.Pupils.size())
        content.pupil = &w.Graduates.Pupils[row];
    content.SubjectNames = w.Graduates.SubjectNames;
    content.DopSubjectNames = w.Graduates.DopSubjectNames;

    // The committed shared data only: what is being typed on the panel is not printed.
    content.Dublicat = w.sPageControl1->cbDublicat->isChecked();
    StoredPageContent::putSharedData(content, w.Shared);

    content.DopDataFirst = qMax(0, w.sPageControl1->rgDopDataFirst->itemIndex());
    content.ZView = m_zView;
    content.markWords.MarkNames = w.MarkNames;
    content.markWords.sCreditedAlias = w.sCreditedAlias;
    content.auto12To5 = w.sPageControl1->cbAuto12To5->isChecked();

    const CommandTable *c = w.commands;
    content.options.FIO = c->acPrintFIO->isChecked();
    content.options.SchoolName = c->acPrintSchoolName->isChecked();
    content.options.Dates = c->acPrintDates->isChecked();
    content.options.Chief = c->acPrintChief->isChecked();
    content.options.IO = c->acPrintIO->isChecked();
    content.options.QR = c->acPrintQR->isChecked();
    content.options.Dublicat = c->acPrintDublicat->isChecked();
    content.options.AttNumber = c->acPrintAttNumber->isChecked();
    content.options.MoreInfo = c->acPrintMoreInfo->isChecked();
    return content;
}

PageLayout &PreviewController::pageLayout() const
{
    return *m_layout;
}

void PreviewController::DrawCurrentPage()
{
    // A composition never starts inside another (a paint or a box of the first one).
    if (m_composing)
        return;
    m_composing = true;
    const PageContent content = pageContent();
    // Before the layout exists every position would read as the sheet's corner.
    const bool layoutReady = w.Layout->IsCreated();
    QStringList warnings;
    if (w.Drawing.OutputMode == TOutputMode::Printer) {
        if (m_printerCanvas && layoutReady) {
            CompositionFrame frame(w.Drawing, *m_printerCanvas, w.Fonts, *m_layout);
            warnings = PageComposer(frame, m_qr.get()).DrawPage(m_currentPage, content);
        }
    } else {
        QImage &image = w.ImgPreview->image();
        fillWhite(image, w.PanelPreview->size());
        if (layoutReady) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing);
            PainterCanvas canvas(&painter);
            CompositionFrame frame(w.Drawing, canvas, w.Fonts, *m_layout);
            warnings = PageComposer(frame, m_qr.get()).DrawPage(m_currentPage, content);
        }
        w.ImgPreview->update();
    }
    const QString qrError = m_qr->takeError();
    if (!qrError.isEmpty())
        warnings << qrError;
    m_lastWarnings = warnings;
    m_composing = false;
    emit pageComposed();
    // A print job has asked about them before it sent the page.
    if (w.Drawing.OutputMode == TOutputMode::Preview)
        showWarningsLater(warnings);
}

QStringList PreviewController::ComposeWithoutOutput()
{
    if (!w.Layout->IsCreated())
        return {};
    const PageContent content = pageContent();
    MmDrawing drawing = w.Drawing;
    drawing.OutputMode = TOutputMode::Preview;
    RecordingCanvas canvas(96, [](const QFont &, const QString &) { return QSize(); });
    CompositionFrame frame(drawing, canvas, w.Fonts, *m_layout);
    QStringList warnings = PageComposer(frame, m_qr.get()).DrawPage(m_currentPage, content);
    const QString qrError = m_qr->takeError();
    if (!qrError.isEmpty())
        warnings << qrError;
    return warnings;
}

// The box opens after the composition has returned, from the event loop: never inside a
// paint, and a redraw while it is open (the box itself causes some) adds no second one.
void PreviewController::showWarningsLater(const QStringList &warnings)
{
    if (warnings.isEmpty() || m_warningPending)
        return;
    m_warningPending = true;
    const QString text = warnings.join(QStringLiteral("\r\r"));
    QTimer::singleShot(0, this, [this, text] {
        MessageBox::warning(&w, text);
        m_warningPending = false;
    });
}

// ---------------------------------------------------------------------------------------------
// Layers

void PreviewController::RebuildPreview()
{
    placeSheet();
    fillWhite(w.ImgPreview->image(), w.PanelPreview->size());
    ShowSliders();
    drawImitationLayer();
    ShowPageElements(w.commands->acBlankAppearance->isChecked());
    if (m_currentPage == pTitul) {
        QPainter painter(&w.ImgPreview->image());
        painter.setRenderHint(QPainter::TextAntialiasing);
        PainterCanvas canvas(&painter);
        CompositionFrame frame(w.Drawing, canvas, w.Fonts, *m_layout);
        const PageContent content = pageContent();
        TitulComposer(frame, content).DrawTitulCommonData();
    }
    // Layers from the bottom: imitation, page image, lines and sliders, the QR element.
    w.ImgPreview->lower();
    w.ImgBlank->lower();
    if (w.qrPad)
        w.qrPad->raise();
    w.ImgQR->raise();
    w.ImgPreview->update();
}

void PreviewController::ShowSliders()
{
    w.Layout->ShowSliders(m_currentPage);
}

void PreviewController::ShowPageElements(bool visible)
{
    w.Layout->ShowPageLines(m_currentPage, visible);
    if (m_currentPage == pTitul)
        w.ImgQR->ShowWithPad();
    else
        w.ImgQR->HideWithPad();
}

void PreviewController::DrawImitation()
{
    placeSheet();
    drawImitationLayer();
}

// The scan under the page, when one is put there, lies on the white sheet; the grey texts
// go over it only when asked for, otherwise they stand in for a missing scan.
void PreviewController::drawImitationLayer()
{
    QImage &image = w.ImgBlank->image();
    const BlankUnderlay *underlay = w.layoutCommands ? w.layoutCommands->underlay() : nullptr;
    const bool scanShown = underlay && underlay->hasScan(m_currentPage);
    BlankImitation::Draw(image, m_currentPage, w.Drawing, *m_layout, false);
    if (scanShown)
        underlay->drawUnder(image, m_currentPage, w.Drawing);
    if (!scanShown || w.commands->acImitationWithScan->isChecked()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        PainterCanvas canvas(&painter);
        BlankImitation::DrawImitation(canvas, m_currentPage, w.Drawing, *m_layout);
    }
    w.ImgBlank->update();
}

void PreviewController::SetBlankAppearance(bool shown)
{
    w.ImgBlank->setVisible(shown);
    w.ImgPreview->setTransparent(shown);
    ShowPageElements(shown);
}

// The sheet panel at the page's size in preview pixels, both images covering it.
void PreviewController::placeSheet()
{
    const QSize sheet = PreviewGeometry::SheetPixels(QSize(w.PageWidthMm, w.PageHeightMm), w.Drawing);
    w.PanelPreview->setGeometry(QRect(QPoint(PanelOffset, PanelOffset), sheet));
    m_sheetHost->resize(sheet + QSize(PanelOffset, PanelOffset));
    w.ImgBlank->setGeometry(w.PanelPreview->rect());
    w.ImgPreview->setGeometry(w.PanelPreview->rect());
}

// ---------------------------------------------------------------------------------------------
// Pages

void PreviewController::ShowPage(TPart page)
{
    QAction *commands[] = {w.commands->acShowTitul, w.commands->acShowFront, w.commands->acShowBack};
    commands[page]->setChecked(true);
    if (page != m_currentPage) {
        if (w.layoutCommands)
            w.layoutCommands->PageSwitched();
        RememberZoom();
    }
    m_currentPage = page;
    const QSize sizeMm = PreviewGeometry::PageSizeMm(page);
    w.PageWidthMm = sizeMm.width();
    w.PageHeightMm = sizeMm.height();

    QSlider *trackBar = w.sStatusBar->ZoomTrackBar;
    if (trackBar->value() == m_rememberedZoom[page])
        ZoomTrackBarChange();
    else
        trackBar->setValue(m_rememberedZoom[page]);

    QToolButton *ribbonButtons[] = {w.sPageControl1->btnTitul, w.sPageControl1->btnFront, w.sPageControl1->btnBack};
    QToolButton *smallButtons[] = {w.sStatusBar->btnTitulSmall, w.sStatusBar->btnFrontSmall, w.sStatusBar->btnBackSmall};
    for (int p = pTitul; p <= pBack; ++p) {
        ribbonButtons[p]->setChecked(p == page);
        smallButtons[p]->setChecked(p == page);
    }
    w.ImgPreview->setToolTip(QString());
    updateZoomToFitEnabled();
}

void PreviewController::RememberZoom()
{
    m_rememberedZoom[m_currentPage] = w.sStatusBar->ZoomTrackBar->value();
}

void PreviewController::FitPagesAndShowTitul()
{
    QScrollArea *box = w.sScrollBox;
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fitZoomTitul = FitPage(220, 155);
    m_rememberedZoom[pTitul] = m_fitZoomTitul;
    m_fitZoomPril = FitPage(290, 205);
    m_rememberedZoom[pFront] = m_fitZoomPril;
    m_rememberedZoom[pBack] = m_fitZoomPril;
    ShowPage(pTitul);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// ---------------------------------------------------------------------------------------------
// Zoom

int PreviewController::ZoomPercent() const
{
    return w.sStatusBar->ZoomTrackBar->value();
}

int PreviewController::FitZoomOfCurrentPage() const
{
    return m_currentPage == pTitul ? m_fitZoomTitul : m_fitZoomPril;
}

void PreviewController::ApplyZoom(ZoomSource source)
{
    w.Drawing.UpdateScreenScale();
    placeSheet();
    w.Layout->ReScaleLines();
    w.ImgQR->ReScale();
    const QString text = PreviewGeometry::ZoomText(w.Drawing.Zoom);
    w.sStatusBar->setPanelText(ZoomPanel, text);
    w.sStatusBar->ZoomTrackBar->setToolTip(text);
    if (source != ZoomSource::TrackBar) {
        // The zoom is applied already; the track bar only takes its position.
        const QSignalBlocker quiet(w.sStatusBar->ZoomTrackBar);
        w.sStatusBar->ZoomTrackBar->setValue(PreviewGeometry::ZoomPercent(w.Drawing.Zoom));
    }
    updateZoomToFitEnabled();
}

void PreviewController::ZoomTrackBarChange()
{
    w.Drawing.Zoom = w.sStatusBar->ZoomTrackBar->value() / 100.0f;
    const PreviewUpdateLock lock(w.sScrollBox);
    ApplyZoom(ZoomSource::TrackBar);
    RebuildPreview();
    if (!w.StartingUp)
        DrawCurrentPage();
}

int PreviewController::FitPage(int widthMm, int heightMm)
{
    w.PageWidthMm = widthMm;
    w.PageHeightMm = heightMm;
    const QSize visible = w.sScrollBox->viewport()->size();
    const PreviewGeometry::FitResult fit = PreviewGeometry::FitPage(
        w.Drawing, visible, QPoint(PanelOffset, PanelOffset), QSize(widthMm, heightMm));
    // The sheet is laid out at the exact fit; the track bar quietly takes the whole percent,
    // which the page command that follows applies.
    w.Drawing.Zoom = fit.fitZoom;
    ApplyZoom(ZoomSource::None);
    return fit.zoomPercent;
}

void PreviewController::SetZoomPercent(int percent)
{
    w.sStatusBar->ZoomTrackBar->setValue(PreviewGeometry::ClampZoomPercent(percent));
}

void PreviewController::ZoomIn()
{
    SetZoomPercent(PreviewGeometry::ZoomStep(ZoomPercent(), +1));
}

void PreviewController::ZoomOut()
{
    SetZoomPercent(PreviewGeometry::ZoomStep(ZoomPercent(), -1));
}

void PreviewController::ZoomTo100()
{
    SetZoomPercent(100);
}

void PreviewController::ZoomToFit(bool scrollIntoView)
{
    SetZoomPercent(FitZoomOfCurrentPage());
    if (scrollIntoView) {
        w.sScrollBox->horizontalScrollBar()->setValue(0);
        w.sScrollBox->verticalScrollBar()->setValue(0);
    }
}

void PreviewController::updateZoomToFitEnabled()
{
    w.commands->acZoomToFit->setEnabled(ZoomPercent() != FitZoomOfCurrentPage());
}

void PreviewController::SetZView(int zView)
{
    m_zView = zView;
    QAction *items[] = {w.menus->mBigZ, w.menus->mBigZCrossed, w.menus->mPrintedZ};
    if (zView >= 0 && zView < 3) {
        items[zView]->setChecked(true);
        return;
    }
    // A value no item stands for (from an edited settings store) checks none of them; the
    // pages draw it as the plain big Z.
    w.menus->zViewGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QAction *item : items)
        item->setChecked(false);
    w.menus->zViewGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

// ---------------------------------------------------------------------------------------------
// Keys and wheel

bool PreviewController::keyPressed(QKeyEvent *event)
{
    if (KeyTargets::typesCharacters(QApplication::focusWidget()))
        return false;
    switch (event->key()) {
    case Qt::Key_Plus:
        ZoomIn();
        break;
    case Qt::Key_Minus:
        ZoomOut();
        break;
    case Qt::Key_Asterisk:
        ZoomToFit(false);
        break;
    default:
        break;
    }
    return false;
}

bool PreviewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport && event->type() == QEvent::Wheel && wheelZoom(event))
        return true;
    return QObject::eventFilter(watched, event);
}

// Ctrl + wheel zooms one step per event instead of scrolling.
bool PreviewController::wheelZoom(QEvent *event)
{
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    const QPoint angle = wheel->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta != 0)
        SetZoomPercent(PreviewGeometry::WheelZoomStep(ZoomPercent(), delta));
    if (w.layoutCommands && w.layoutCommands->editor()) {
        if (TImgLine *active = w.layoutCommands->editor()->ActiveLine())
            w.sScrollBox->ensureWidgetVisible(active);
    }
    wheel->accept();
    return true;
}

} // namespace blankomat
