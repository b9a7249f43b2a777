#pragma once

#include "data/MarkWords.h"
#include "data/Pupil.h"
#include "data/SharedData.h"
#include "render/CalibrationSettings.h"
#include "render/DtkFont.h"
#include "render/MmDrawing.h"

#include <QMainWindow>
#include <QStringList>

class QFrame;
class QLabel;
class QListWidget;
class QScrollArea;
class QTimer;

namespace blankomat {

class CalibrationPanel;
class CommandTable;
class FontCommands;
class HelpPanel;
class LayoutCatalogue;
class QRPad;
class TImgQR;
class ExportController;
class ImageLayer;
class ImportController;
class ClassCheckController;
class LayoutCommands;
class PreviewController;
class MainMenus;
class MainStatusBar;
class PartialPrintOptionsPanel;
class PrintController;
class ProofController;
class Ribbon;
class SharedDataPanel;
class TAboutBox;
class UpdateCommands;
class WaitPanel;

// The main window. It owns the run-time state of the whole program and wires the modules
// together: compositions, import, layout files, exports and printing receive what they need
// from here and live in their own modules.
class TMainF : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainF(QWidget *parent = nullptr);
    ~TMainF() override;

    // Services offered to every command.
    void UpdateCaption();
    void ShowHelpText(const QStringList &texts);
    void ShowWaitPanel(bool visible, const QString &status);
    void UpdateWarnings();
    void DrawCurrentPage();

    // Files dropped on the window or named on the command line: only the first is handled.
    void WMDropFiles(const QStringList &paths);

    // State.
    GraduateList Graduates;        // Pupils, SubjectNames, DopSubjectNames
    QStringList MarkNames;
    QStringList MonthNames;
    QString sCreditedAlias = MarkWords::defaultCreditedAlias();
    SharedData Shared;             // committed copies of the shared data
    QString ImportedFileName;
    QString LastFileName;
    int PageWidthMm = 290;
    int PageHeightMm = 205;
    PageFonts Fonts;
    MmDrawing Drawing;             // also holds the calibration corrections Xcorr, Ycorr
    CalibrationSettings Calibration;  // measured test marks; kept in the settings store
    bool StopRequested = false;
    bool StartingUp = true;

    // Regions and controls, named as the rest of the program refers to them.
    CommandTable *commands = nullptr;
    MainMenus *menus = nullptr;
    Ribbon *sPageControl1 = nullptr;
    QFrame *WarningPanel = nullptr;
    QLabel *lblNoSchoolName = nullptr;
    QLabel *lblNoRegionCode = nullptr;
    QFrame *PanelLeft = nullptr;
    QListWidget *lbPupils = nullptr;
    HelpPanel *PanelRight = nullptr;
    QScrollArea *sScrollBox = nullptr;
    QWidget *PanelPreview = nullptr;
    ImageLayer *ImgBlank = nullptr;
    ImageLayer *ImgPreview = nullptr;
    MainStatusBar *sStatusBar = nullptr;
    SharedDataPanel *sharedDataPanel = nullptr;
    QFrame *MarkNamesPanel = nullptr;
    PartialPrintOptionsPanel *PartialPrintPanel = nullptr;
    CalibrationPanel *AdaptToPrinterPanel = nullptr;
    WaitPanel *waitPanel = nullptr;
    QTimer *UpdateTimer = nullptr;
    TAboutBox *AboutBox = nullptr;
    FontCommands *fontCommands = nullptr;
    LayoutCatalogue *Layout = nullptr;   // the thirty named layout elements
    QRPad *qrPad = nullptr;
    TImgQR *ImgQR = nullptr;             // the QR element; holds the committed region

    // The modules that act for the window.
    PreviewController *preview = nullptr;
    ImportController *importer = nullptr;
    ExportController *exporter = nullptr;
    LayoutCommands *layoutCommands = nullptr;
    UpdateCommands *updates = nullptr;
    ClassCheckController *classCheck = nullptr;
    PrintController *printing = nullptr;
    ProofController *proof = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Lifecycle, in the order the window goes through it.
    void FormCreate();
    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    void FormDestroy();

    // Building the regions.
    void createRegions();
    QWidget *createWarningStrip();
    QWidget *createLeftPanel();
    QWidget *createPreviewArea();
    void createFloatingPanels(QWidget *host);
    void connectCommands();

    // Handlers.
    void acSharedDataExecute();
    void btnOKClick();
    void lblNoRegionCodeClick();
    void lbPupilsClick();
    void mExitClick();
    void btnShowAboutClick();
    void _acHelpExecute();
    void btnStopClick();
    void UpdateTimerTimer();

    // Steps that later parts of the program fill in; each runs at its place in start-up.
    void LoadSettings();
    // False (after the message) when the store could not be written.
    bool SaveSettings();
    void InitLayout();
    void FitPagesAndShowTitul();
    void ImportGradeSheet(const QString &fileName);
    void LoadLayout(const QString &fileName, bool asDefault);
    void RunAutoUpdateCheck();

    bool isKeyPreviewTarget(QObject *watched) const;

    bool m_formShown = false;
    bool m_settingsLoaded = false;
    bool m_destroyed = false;
};

} // namespace blankomat
