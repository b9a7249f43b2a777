/*
 * Builds and runs the main window. createRegions lays out the ribbon, the warning strip, the pupil
 * list, the preview scroll area, the help panel and the status bar. FormCreate then sets the page
 * size and creates the layout catalogue, the QR element and the controller modules, each of which
 * receives the whole window. On the first show, FormShow loads settings and warnings once and
 * queues FormActivate. Closing asks about unsaved blank changes, and the destructor saves settings
 * through FormDestroy. Every key press and release passes through eventFilter to layoutCommands
 * and preview before the focused control sees it.
 */
#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "app/BandMenu.h"
#include "app/ClassCheckController.h"
#include "app/CalibrationPanel.h"
#include "app/CommandTable.h"
#include "app/FontCommands.h"
#include "app/HelpPanel.h"
#include "app/HelpTexts.h"
#include "app/ImageLayer.h"
#include "app/ExportController.h"
#include "app/ImportController.h"
#include "app/LayoutCommands.h"
#include "app/MainMenus.h"
#include "app/MainStatusBar.h"
#include "app/MessageBox.h"
#include "app/OpenUrl.h"
#include "app/PartialPrintOptionsPanel.h"
#include "app/PrintController.h"
#include "app/ProofController.h"
#include "app/PreviewController.h"
#include "app/RadioGroup.h"
#include "app/Ribbon.h"
#include "app/SettingsStore.h"
#include "app/SharedDataPanel.h"
#include "app/UpdateCommands.h"
#include "app/WaitPanel.h"
#include "app/WindowSettings.h"
#include "data/MarkWords.h"
#include "data/MonthNames.h"
#include "layout/ImgQR.h"
#include "layout/LayoutCaption.h"
#include "layout/LayoutCatalogue.h"
#include "layout/QRPad.h"
#include "update/SiteAddress.h"
#include "util/AppPaths.h"
#include "util/DroppedFile.h"
#include "util/TextFormat.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace blankomat {

namespace {
// The frame is a child of host but is added to no layout, so it floats over the host's content. It
// starts hidden at the given size, and callers show and move it later; FormActivate places some of
// these panels under the ribbon.
QFrame *floatingFrame(const char *name, const QSize &size, QWidget *host)
{
    auto *frame = new QFrame(host);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setAutoFillBackground(true);
    frame->resize(size);
    frame->hide();
    return frame;
}
} // namespace

TMainF::TMainF(QWidget *parent)
    : QMainWindow(parent)
    , Drawing(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInch() : 96)
{
    setObjectName(QStringLiteral("MainF"));
    // createRegions must run before FormCreate, because FormCreate uses PanelPreview, ImgBlank,
    // ImgPreview and sharedDataPanel, which only exist after createRegions.
    createRegions();
    FormCreate();
}

TMainF::~TMainF()
{
    // Settings are saved while every member and child widget still exists. The m_destroyed flag
    // keeps this to a single run.
    FormDestroy();
    // The controls are destroyed after this body, with the window already a plain QWidget:
    // nothing may still look at them through the window's members by then.
    qApp->removeEventFilter(this);
    preview->detachFromWindow();
}

// ---------------------------------------------------------------------------------------------
// Regions of the window

void TMainF::createRegions()
{
    // The command table comes first because the menus, ribbon, status bar and partial-print panel
    // all take it in their constructors.
    commands = new CommandTable(this);
    menus = new MainMenus(commands, this);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("CentralArea"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The ribbon and warning strip sit on top. The middle row holds the fixed-width pupil list,
    // the preview with stretch 1 taking all spare width, and the help panel. The row itself is
    // added with stretch 1, so it takes all spare height.
    sPageControl1 = new Ribbon(commands, menus, this);
    column->addWidget(sPageControl1);
    column->addWidget(createWarningStrip());

    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(createLeftPanel());
    middle->addWidget(createPreviewArea(), 1);
    PanelRight = new HelpPanel(central);
    middle->addWidget(PanelRight);
    column->addLayout(middle, 1);
    setCentralWidget(central);

    sStatusBar = new MainStatusBar(commands, this);
    setStatusBar(sStatusBar);
    // Right-clicking the status bar opens the same main popup menu as the preview, at the click
    // point mapped to screen coordinates.
    sStatusBar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sStatusBar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { menus->MainPopupMenu->popup(sStatusBar->mapToGlobal(at)); });

    // Floating panels must exist before connectCommands, which connects signals from
    // sharedDataPanel and waitPanel.
    createFloatingPanels(central);
    connectCommands();

    // The timer is single-shot and starts at construction, so UpdateTimerTimer runs exactly once,
    // five seconds after the window is built rather than after it is shown.
    UpdateTimer = new QTimer(this);
    UpdateTimer->setObjectName(QStringLiteral("UpdateTimer"));
    UpdateTimer->setInterval(5000);
    UpdateTimer->setSingleShot(true);
    connect(UpdateTimer, &QTimer::timeout, this, &TMainF::UpdateTimerTimer);
    UpdateTimer->start();

    AboutBox = new TAboutBox(this);
    // The window sees key presses before its controls do.
    qApp->installEventFilter(this);
    // The callback redraws after a font change. DrawCurrentPage ignores calls made while preview
    // is still null.
    fontCommands = new FontCommands(&Fonts, this, [this] { DrawCurrentPage(); });
}

QWidget *TMainF::createWarningStrip()
{
    // The strip holds two red 10 pt labels. The school label stretches, and its text is set by
    // UpdateWarnings. The region label stays hidden until UpdateWarnings finds no region; this
    // window filters its events, so a left click opens the region choice.
    WarningPanel = new QFrame(this);
    WarningPanel->setObjectName(QStringLiteral("WarningPanel"));
    auto *row = new QHBoxLayout(WarningPanel);
    row->setContentsMargins(6, 0, 6, 0);
    lblNoSchoolName = new QLabel(WarningPanel);
    lblNoSchoolName->setObjectName(QStringLiteral("lblNoSchoolName"));
    QFont warningFont = lblNoSchoolName->font();
    warningFont.setPointSize(10);
    lblNoSchoolName->setFont(warningFont);
    QPalette red = lblNoSchoolName->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblNoSchoolName->setPalette(red);

    lblNoRegionCode = new QLabel(QStringLiteral("Не выбран регион выдачи аттестата!"), WarningPanel);
    lblNoRegionCode->setObjectName(QStringLiteral("lblNoRegionCode"));
    lblNoRegionCode->setToolTip(QStringLiteral(
        "<b>Не выбран регион выдачи аттестата!</b><p><p>Это необходимо для корректного формирования QR-кода"));
    lblNoRegionCode->setCursor(Qt::PointingHandCursor);
    lblNoRegionCode->setFont(warningFont);
    lblNoRegionCode->setPalette(red);
    lblNoRegionCode->installEventFilter(this);
    lblNoRegionCode->hide();

    row->addWidget(lblNoSchoolName, 1);
    row->addWidget(lblNoRegionCode);
    // The strip is one text line high plus 4 px. For example, a font height of 16 gives a fixed
    // height of 20.
    WarningPanel->setFixedHeight(QFontMetrics(warningFont).height() + 4);
    return WarningPanel;
}

QWidget *TMainF::createLeftPanel()
{
    PanelLeft = new QFrame(this);
    PanelLeft->setObjectName(QStringLiteral("PanelLeft"));
    PanelLeft->setFixedWidth(201);
    auto *column = new QVBoxLayout(PanelLeft);
    column->setContentsMargins(0, 0, 0, 0);
    lbPupils = new QListWidget(PanelLeft);
    lbPupils->setObjectName(QStringLiteral("lbPupils"));
    lbPupils->setToolTip(QStringLiteral("<b>Список выпускников</b>,<br>импортированный из оценочной ведомости MS Excel"));
    column->addWidget(lbPupils);
    // Any change of the current row, including one made with the keyboard, clears the layout
    // selection and redraws the page.
    connect(lbPupils, &QListWidget::currentRowChanged, this, [this] { lbPupilsClick(); });
    return PanelLeft;
}

QWidget *TMainF::createPreviewArea()
{
    sScrollBox = new QScrollArea(this);
    sScrollBox->setObjectName(QStringLiteral("sScrollBox"));
    // With resizing off, PanelPreview keeps its own geometry (2000×3000 from FormCreate), and the
    // scroll area scrolls over it instead of fitting it to the viewport.
    sScrollBox->setWidgetResizable(false);
    sScrollBox->setBackgroundRole(QPalette::Dark);

    PanelPreview = new QWidget;
    PanelPreview->setObjectName(QStringLiteral("PanelPreview"));
    PanelPreview->setAutoFillBackground(true);
    PanelPreview->setBackgroundRole(QPalette::Window);  // not the scroll box's dark role
    QPalette white = PanelPreview->palette();
    white.setColor(QPalette::Window, Qt::white);
    PanelPreview->setPalette(white);
    PanelPreview->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PanelPreview, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { menus->MainPopupMenu->popup(PanelPreview->mapToGlobal(at)); });

    // Layers stack in creation order. ImgBlank is at the bottom, and ImgPreview is transparent
    // above it so the blank shows through. ImgQR is later raised above both.
    ImgBlank = new ImageLayer(PanelPreview);
    ImgBlank->setObjectName(QStringLiteral("ImgBlank"));
    ImgPreview = new ImageLayer(PanelPreview);
    ImgPreview->setObjectName(QStringLiteral("ImgPreview"));
    ImgPreview->setTransparent(true);
    sScrollBox->setWidget(PanelPreview);
    return sScrollBox;
}

void TMainF::createFloatingPanels(QWidget *host)
{
    sharedDataPanel = new SharedDataPanel(&MonthNames, host);
    MarkNamesPanel = floatingFrame("MarkNamesPanel", QSize(193, 234), host);
    PartialPrintPanel = new PartialPrintOptionsPanel(commands, host);
    AdaptToPrinterPanel = new CalibrationPanel(host);
    waitPanel = new WaitPanel(host);
}

void TMainF::connectCommands()
{
    connect(commands->acSharedData, &QAction::triggered, this, &TMainF::acSharedDataExecute);
    connect(commands->acHelp, &QAction::triggered, this, &TMainF::_acHelpExecute);
    connect(commands->acShowAbout, &QAction::triggered, this, &TMainF::btnShowAboutClick);
    connect(menus->mExit, &QAction::triggered, this, &TMainF::mExitClick);
    connect(PanelRight, &HelpPanel::helpRequested, this, &TMainF::_acHelpExecute);
    connect(waitPanel, &WaitPanel::stopClicked, this, &TMainF::btnStopClick);

    connect(sharedDataPanel, &SharedDataPanel::okClicked, this, &TMainF::btnOKClick);
    // Cancel triggers the checkable action, which toggles it off. acSharedDataExecute then hides
    // the panel and reverts its fields.
    connect(sharedDataPanel, &SharedDataPanel::cancelClicked, commands->acSharedData, &QAction::trigger);

    // Each font item carries its font index in data(). Capturing the item lets one lambda shape
    // serve all three items.
    for (QAction *item : {menus->mFontTitulFIO, menus->mFontPrilFIO, menus->N4})
        connect(item, &QAction::triggered, this, [this, item] { fontCommands->EditFont(item->data().toInt()); });
    connect(menus->mDefaultFonts, &QAction::triggered, this,
            [this] { fontCommands->ApplyFontChoice(-1, TDtkFont()); });
    // The fonts menu opens at the bottom-left corner of the ribbon's fonts button, directly below
    // it.
    connect(commands->acFonts, &QAction::triggered, this, [this] {
        menus->FontsMenu->popup(sPageControl1->btnFonts->mapToGlobal(QPoint(0, sPageControl1->btnFonts->height())));
    });
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void TMainF::FormCreate()
{
    setAcceptDrops(true);
    PageWidthMm = 290;
    PageHeightMm = 205;
    UpdateCaption();
    Graduates = GraduateList();
    Layout = new LayoutCatalogue(PanelPreview, &Drawing, this);
    // The preview panel gets a fixed 2000×3000 area at (1, 1), and both image layers are sized to
    // cover all of it.
    PanelPreview->setGeometry(1, 1, 2000, 3000);
    ImgBlank->setGeometry(PanelPreview->rect());
    ImgPreview->setGeometry(PanelPreview->rect());
    QCoreApplication::processEvents();
    MarkNames = MarkWords::defaultMarkNames();
    MonthNames = defaultMonthNames();
    qrPad = new QRPad(PanelPreview);
    ImgQR = new TImgQR(PanelPreview, qrPad, &Drawing);
    // ImgQR is raised so it draws above ImgBlank and ImgPreview, which were created earlier on the
    // same panel.
    ImgQR->raise();
    sharedDataPanel->LoadRegions();
    // The controllers are created only after every widget, Layout and ImgQR exist, since each
    // receives the window itself. Before this line, DrawCurrentPage does nothing.
    preview = new PreviewController(*this);
    importer = new ImportController(*this);
    exporter = new ExportController(*this);
    layoutCommands = new LayoutCommands(*this);
    updates = new UpdateCommands(*this);
    classCheck = new ClassCheckController(*this);
    printing = new PrintController(*this);
    proof = new ProofController(*this);
}

void TMainF::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // showEvent runs on every show. m_formShown limits FormShow and the queued FormActivate to the
    // first show.
    if (m_formShown)
        return;
    m_formShown = true;
    FormShow();
    // Activation follows once the window has its maximised size.
    QTimer::singleShot(0, this, &TMainF::FormActivate);
}

void TMainF::FormShow()
{
    // Loading the settings also runs InitLayout through layoutCommands.
    LoadSettings();
    ShowHelpText({HelpTexts::startup()});
    UpdateWarnings();
}

void TMainF::FormActivate()
{
    FitPagesAndShowTitul();
    // The shared-data, mark-names and partial-print panels go to the left edge just under the
    // ribbon. The wait and calibration panels are not moved here.
    const int underRibbon = sPageControl1->height();
    for (QWidget *panel : {static_cast<QWidget *>(sharedDataPanel), static_cast<QWidget *>(MarkNamesPanel),
                           static_cast<QWidget *>(PartialPrintPanel)})
        panel->move(0, underRibbon);
    UpdateWarnings();
    // Connected only now, after the settings have set the group: loading does not redraw.
    connect(sPageControl1->rgDopDataFirst, &RadioGroup::itemIndexChanged, this, &TMainF::DrawCurrentPage,
            Qt::UniqueConnection);
    // FormActivate also runs after the About box closes, so every step here must be safe to
    // repeat. Qt::UniqueConnection stops the repeat from connecting the group twice.
    StartingUp = false;
}

bool TMainF::FormCloseQuery()
{
    // An enabled save action means there are unsaved blank changes. When it is disabled, the
    // window closes without asking.
    if (!commands->acSaveBlankSettings->isEnabled())
        return true;
    switch (MessageBox::askYesNoCancel(this, QStringLiteral("Изменения бланка не сохранены! Сохранить?"))) {
    case QMessageBox::Yes:
        commands->acSaveBlankSettings->trigger();
        // Saving ends the modified state; a cancelled save dialog or a failed write keeps the
        // window open rather than dropping the changes the user asked to keep.
        return !commands->acSaveBlankSettings->isEnabled();
    case QMessageBox::No:
        return true;
    // Cancel, or dismissing the box, keeps the window open.
    default:
        return false;
    }
}

void TMainF::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TMainF::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    // Drops are refused from here on, before the settings are written.
    setAcceptDrops(false);
    SaveSettings();
}

// ---------------------------------------------------------------------------------------------
// Services

void TMainF::UpdateCaption()
{
    setWindowTitle(LayoutCaption(ImportedFileName, LastFileName));
}

void TMainF::ShowHelpText(const QStringList &texts)
{
    PanelRight->ShowHelpText(texts);
}

void TMainF::ShowWaitPanel(bool visible, const QString &status)
{
    // The wait panel is centred on a line one third down the central widget, with x unchanged. For
    // example, a height of 900 and a panel of 100 give y = 300 − 50 = 250; a height of 120 gives
    // 40 − 50, which is clamped to 0.
    if (visible)
        waitPanel->move(waitPanel->x(), qMax(0, centralWidget()->height() / 3 - waitPanel->height() / 2));
    waitPanel->showStatus(visible, status);
}

void TMainF::UpdateWarnings()
{
    // When the region is missing, the region label takes half the strip's content width. For
    // example, 800 gives 400, and the school label stretches over the rest.
    const bool noRegion = ImgQR->RegionCode().isEmpty();
    lblNoRegionCode->setVisible(noRegion);
    if (noRegion)
        lblNoRegionCode->setFixedWidth(WarningPanel->contentsRect().width() / 2);
    // The school name is read from the panel's edit field, so the warning follows what is shown
    // there, not Shared.
    lblNoSchoolName->setText(sharedDataPanel->mmSchool->toPlainText().isEmpty()
                                 ? QStringLiteral("Отсутствует название образовательной организации!")
                                 : QString());
}

void TMainF::DrawCurrentPage()
{
    if (preview)
        preview->DrawCurrentPage();
}

void TMainF::WMDropFiles(const QStringList &paths)
{
    // An empty list does nothing. Only the first path is handled, and the rest are ignored.
    if (paths.isEmpty())
        return;
    const QString path = paths.first();
    // Any exception from classifying, importing or loading ends in one generic message, so it does
    // not escape into the event loop that ran the queued call.
    try {
        switch (classifyDroppedFile(path)) {
        case DroppedFileKind::Ignored:
            return;
        case DroppedFileKind::Unreadable:
            MessageBox::error(this, TextFormat::format(QStringLiteral("Не удаётся прочитать файл\r%S"),
                                                       {QDir::toNativeSeparators(path)}));
            return;
        case DroppedFileKind::GradeSheet:
            ImportGradeSheet(path);
            return;
        case DroppedFileKind::Layout:
            LoadLayout(path, false);
            return;
        case DroppedFileKind::Invalid:
            MessageBox::error(this, QStringLiteral("Недопустимый файл!"));
            return;
        }
    } catch (...) {
        MessageBox::error(this, QStringLiteral("Oops! ((("));
    }
}

void TMainF::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag carrying URLs is accepted. Whether the file is usable is decided only after the
    // drop, by classifyDroppedFile.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainF::dropEvent(QDropEvent *event)
{
    // Non-local URLs are skipped. If none remain, WMDropFiles receives an empty list and returns.
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    event->acceptProposedAction();
    // Handled after the drop returns, so a message box does not hold the file manager's drag.
    QTimer::singleShot(0, this, [this, paths] { WMDropFiles(paths); });
}

// Key events reach the focused control of this window first; the window looks at each one
// once, before the control does.
bool TMainF::isKeyPreviewTarget(QObject *watched) const
{
    // Because the filter sits on the whole application, events for other windows, such as the
    // About box or message boxes, are rejected here.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    QWidget *focus = QApplication::focusWidget();
    // Only the focused widget counts, or the window itself when nothing has focus. Parents seeing
    // the same event as it propagates are therefore skipped.
    return focus ? widget == focus : widget == this;
}

bool TMainF::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && isKeyPreviewTarget(watched)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A press goes to layoutCommands first and reaches preview only when layoutCommands did
        // not take it. Releases go to layoutCommands alone. A taken event returns true, so the
        // control never sees it.
        const bool consumed = event->type() == QEvent::KeyPress
            ? layoutCommands->keyPressed(key) || preview->keyPressed(key)
            : layoutCommands->keyReleased(key);
        if (consumed)
            return true;
    }
    // A left-button release on the region label acts as its click. Other buttons and other events
    // pass on unchanged.
    if (watched == lblNoRegionCode && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        lblNoRegionCodeClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Handlers

void TMainF::acSharedDataExecute()
{
    // The action's checked state decides. When checked, the panel is shown and raised above the
    // other floating panels. When unchecked, it is hidden and its fields are reset from the
    // committed Shared and ImgQR region, discarding what was typed.
    const bool show = commands->acSharedData->isChecked();
    sharedDataPanel->setVisible(show);
    if (show) {
        sharedDataPanel->raise();
        return;
    }
    sharedDataPanel->revert(Shared, ImgQR->Region());
}

void TMainF::btnOKClick()
{
    // The panel writes its fields into Shared and into this copy of the region, and the copy then
    // goes back to ImgQR. The preview redraws before saving, so it shows the new data even if
    // saving fails.
    RegionChoice region = ImgQR->Region();
    sharedDataPanel->commit(Shared, region);
    ImgQR->SetRegion(region);
    DrawCurrentPage();
    // After a failed save, Shared and ImgQR already hold the committed values. Only the panel and
    // the checked action stay as they were.
    if (!SaveSettings())
        return;  // the panel stays open with what was typed
    UpdateWarnings();
    if (lbPupils->count() > 0)
        ShowHelpText(HelpTexts::withGraduates());
    else
        ShowHelpText({HelpTexts::startup()});
    sharedDataPanel->hide();
    // setChecked does not emit triggered, so acSharedDataExecute does not run, and the
    // just-committed fields are not reverted; the panel is hidden directly above.
    commands->acSharedData->setChecked(false);
}

void TMainF::lblNoRegionCodeClick()
{
    // If the panel is hidden, triggering the action checks it and shows the panel. Either way, the
    // region list is then focused and opened.
    if (!sharedDataPanel->isVisible())
        commands->acSharedData->trigger();
    sharedDataPanel->cbRegions->setFocus();
    sharedDataPanel->cbRegions->showPopup();
}

void TMainF::lbPupilsClick()
{
    layoutCommands->ClearSelection();
    DrawCurrentPage();
}

void TMainF::mExitClick()
{
    close();
}

void TMainF::btnShowAboutClick()
{
    AboutBox->exec();
    // The modal exec returns before FitPagesAndShowTitul and the panel moves run again.
    FormActivate();  // coming back from the about window resets the view
}

void TMainF::_acHelpExecute()
{
    OpenURL(this, SiteAddress::help());
}

void TMainF::btnStopClick()
{
    // This only sets the flag; nothing in this window clears it.
    StopRequested = true;
}

void TMainF::UpdateTimerTimer()
{
    UpdateTimer->stop();
    // The box is read once, when the timer fires. Checking it later does not restart the
    // single-shot timer, so no check follows.
    if (sPageControl1->cbAutoCheckUpdate->isChecked())
        RunAutoUpdateCheck();
}

// ---------------------------------------------------------------------------------------------
// Steps filled in by later parts

void TMainF::LoadSettings()
{
    WindowSettings::apply(*this, SettingsStore(AppPaths::AppDataDir()).load());
    // The flag is set only after the stored values are applied, so SaveSettings writes nothing
    // until a load has completed.
    m_settingsLoaded = true;
    InitLayout();
}

// A window that never loaded the store must not overwrite it with its defaults.
bool TMainF::SaveSettings()
{
    // Returning true lets callers such as btnOKClick carry on as after a successful save.
    if (!m_settingsLoaded)
        return true;
    SettingsStore store(AppPaths::AppDataDir());
    if (store.save(WindowSettings::collect(*this)))
        return true;
    // The message shows the store path with native separators, and the false result tells the
    // caller to keep its state.
    MessageBox::error(this, TextFormat::format(QStringLiteral("Unable to write to %s"),
                                               {QDir::toNativeSeparators(store.storePath())}));
    return false;
}

void TMainF::InitLayout()
{
    layoutCommands->InitLayout();
}
void TMainF::FitPagesAndShowTitul()
{
    preview->FitPagesAndShowTitul();
}

void TMainF::ImportGradeSheet(const QString &fileName)
{
    importer->ImportGradeSheet(fileName);
}

void TMainF::LoadLayout(const QString &fileName, bool asDefault)
{
    layoutCommands->LoadLayout(fileName, asDefault);
}
void TMainF::RunAutoUpdateCheck()
{
    updates->CheckForUpdate(true);
}

} // namespace blankomat
