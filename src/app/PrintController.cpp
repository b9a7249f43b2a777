/*
 * Connects the main window's print, border, partial-print and calibration commands to handlers,
 * and hands the printing itself to a PrintJob. The controller is that job's host: the job asks its
 * questions, shows the wait panel, gets page warnings and has the page drawn onto the printer
 * canvas through the four private overrides. Both print commands go through runJob, and the print
 * dialog is shared with the test print. The calibration fields copy each edit into the window's
 * calibration at once, and the correction buttons compute from there into the window's drawing.
 */
#include "app/PrintController.h"

#include "app/CalibrationPanel.h"
#include "app/CommandTable.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/PartialPrintOptionsPanel.h"
#include "app/PreviewController.h"
#include "app/Ribbon.h"
#include "app/SharedDataPanel.h"
#include "print/PrintError.h"
#include "print/PrinterCalibration.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

namespace blankomat {

const QString PrintController::BordersOnMessage = QStringLiteral("Включен показ границ при печати");

namespace {
// The printer target of the preview controller for the span of one composition.
class PrinterTarget
{
public:
    // Points the preview at the printer canvas for as long as this object lives. The destructor
    // clears it again even when drawing throws, so later draws go to the screen.
    PrinterTarget(PreviewController &preview, Canvas &canvas)
        : m_preview(preview)
    {
        m_preview.setPrinterTarget(&canvas);
    }
    ~PrinterTarget() { m_preview.setPrinterTarget(nullptr); }
    // Copying is deleted so the target is cleared exactly once.
    PrinterTarget(const PrinterTarget &) = delete;
    PrinterTarget &operator=(const PrinterTarget &) = delete;

private:
    PreviewController &m_preview;
};
} // namespace

// The two icons are captured before any border toggle, so acShowBordersExecute can put them back.
PrintController::PrintController(TMainF &window)
    : QObject(&window)
    , w(window)
    , m_job(std::make_unique<PrintJob>(window.Drawing, window.Fonts.others, window.Calibration))
    , m_printIcon(window.commands->acPrint->icon())
    , m_selectPrinterIcon(window.commands->acSelectPrinter->icon())
{
    connectCommands();
    // Brings the button's look in line with the options' state at startup.
    UpdatePartialPrintIndicator();
}

PrintController::~PrintController() = default;

void PrintController::connectCommands()
{
    CommandTable *c = w.commands;
    connect(c->acPrint, &QAction::triggered, this, &PrintController::acPrintExecute);
    connect(c->acSelectPrinter, &QAction::triggered, this, &PrintController::acSelectPrinterExecute);
    connect(c->acShowBorders, &QAction::toggled, this, &PrintController::acShowBordersExecute);

    connect(c->acShowPartialPrintPanel, &QAction::toggled, this, &PrintController::acShowPartialPrintPanelExecute);
    // Every single option toggle restyles the indicator; ChangeAllOptions blocks these and
    // restyles once.
    for (QAction *option : c->partialPrintOptions())
        connect(option, &QAction::toggled, this, &PrintController::UpdatePartialPrintIndicator);
    PartialPrintOptionsPanel *panel = w.PartialPrintPanel;
    connect(panel, &PartialPrintOptionsPanel::checkAllClicked, this, [this] { ChangeAllOptions(OptionChange::CheckAll); });
    connect(panel, &PartialPrintOptionsPanel::uncheckAllClicked, this,
            [this] { ChangeAllOptions(OptionChange::UncheckAll); });
    connect(panel, &PartialPrintOptionsPanel::invertClicked, this, [this] { ChangeAllOptions(OptionChange::Invert); });
    // Triggering the checkable action unchecks it, so its toggled handler hides the panel and the
    // command's check mark stays in step.
    connect(panel, &PartialPrintOptionsPanel::closeClicked, c->acShowPartialPrintPanel, &QAction::trigger);

    connect(c->acAdaptToPrinter, &QAction::toggled, this, &PrintController::acAdaptToPrinterExecute);
    CalibrationPanel *calibration = w.AdaptToPrinterPanel;
    connect(calibration, &CalibrationPanel::testPrintClicked, this, &PrintController::btnTestPrintClick);
    connect(calibration, &CalibrationPanel::calcCorrectionClicked, this, &PrintController::btnCalcCorrectionClick);
    connect(calibration, &CalibrationPanel::zeroCorrectionClicked, this, &PrintController::btnZeroCorrectionClick);
    // Unchecking emits toggled(false), and acAdaptToPrinterExecute then hides the panel.
    connect(calibration, &CalibrationPanel::closeClicked, this, [this] { w.commands->acAdaptToPrinter->setChecked(false); });
    // The window's calibration always holds what the fields show, for the settings store.
    const auto takeMeasurements = [this] { w.AdaptToPrinterPanel->readMeasurements(w.Calibration); };
    for (QDoubleSpinBox *field : {calibration->edXFact1, calibration->edYFact1, calibration->edXFact2, calibration->edYFact2})
        connect(field, &QDoubleSpinBox::valueChanged, this, takeMeasurements);
    connect(calibration->cbCross2Only, &QCheckBox::toggled, this, takeMeasurements);
}

// ---------------------------------------------------------------------------------------------
// Print job

void PrintController::acPrintExecute()
{
    // Prints on the printer as it is set up, without a dialog.
    runJob(false);
}

void PrintController::acSelectPrinterExecute()
{
    // A cancelled dialog prints nothing.
    if (choosePrinterInDialog())
        runJob(true);
}

// The dialog sets the current printer up for this and later jobs; its page range does not
// matter, the job prints the one page.
bool PrintController::choosePrinterInDialog()
{
    QPrinter &printer = m_job->printer();
    QPrintDialog dialog(&printer, &w);
    // The range and print-to-file choices are hidden because the job always prints one page to the
    // printer.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Reset whether or not the dialog was accepted, so no range or copy count carries into later
    // jobs.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setCopyCount(1);
    return accepted;
}

void PrintController::runJob(bool afterDialog)
{
    // The job decides its questions from these fields and asks them back through askYesNo.
    PrintJob::Request request;
    request.pageMm = QSize(w.PageWidthMm, w.PageHeightMm);
    request.showBorders = w.commands->acShowBorders->isChecked();
    request.schoolNameEmpty = w.sharedDataPanel->mmSchool->toPlainText().isEmpty();
    request.afterDialog = afterDialog;
    try {
        // Only a printed page advances the list. A PrintError becomes a message box; other
        // exceptions pass on.
        if (m_job->Print(request, *this) == PrintJob::Outcome::Printed)
            selectNextGraduate();
    } catch (const PrintError &error) {
        MessageBox::error(&w, error.message());
    }
}

void PrintController::selectNextGraduate()
{
    if (!w.sPageControl1->cbAutoNext->isChecked())
        return;
    // No selection (-1) or the last row leaves the list alone; with 25 graduates, row 23 moves to
    // 24 and row 24 stays.
    const int row = w.lbPupils->currentRow();
    if (row >= 0 && row < w.lbPupils->count() - 1)
        w.lbPupils->setCurrentRow(row + 1);
}

bool PrintController::askYesNo(const QString &question)
{
    return MessageBox::askYesNo(&w, question, QMessageBox::Warning);
}

void PrintController::showWaitPanel(bool visible, const QString &status)
{
    w.ShowWaitPanel(visible, status);
}

QStringList PrintController::pageWarnings()
{
    return w.preview->ComposeWithoutOutput();
}

void PrintController::composePage(Canvas &printerCanvas)
{
    // The target is reset when this function returns, after the page has been drawn onto the
    // printer canvas.
    const PrinterTarget target(*w.preview, printerCanvas);
    w.preview->DrawCurrentPage();
}

void PrintController::acShowBordersExecute(bool on)
{
    // While borders are on, both print commands show the warning icon. Each switch-on also shows
    // the message.
    const QIcon borders = w.style()->standardIcon(QStyle::SP_MessageBoxWarning);
    w.commands->acPrint->setIcon(on ? borders : m_printIcon);
    w.commands->acSelectPrinter->setIcon(on ? borders : m_selectPrinterIcon);
    if (on)
        MessageBox::warning(&w, BordersOnMessage);
}

// ---------------------------------------------------------------------------------------------
// Partial printing

void PrintController::acShowPartialPrintPanelExecute(bool checked)
{
    w.PartialPrintPanel->setVisible(checked);
    if (checked)
        w.PartialPrintPanel->raise();
}

void PrintController::ChangeAllOptions(OptionChange change)
{
    for (QAction *option : w.commands->partialPrintOptions()) {
        // Blocks each option's toggled signal while it changes, so nine changes do not cause nine
        // restylings.
        const QSignalBlocker quiet(option);
        switch (change) {
        case OptionChange::CheckAll:
            option->setChecked(true);
            break;
        case OptionChange::UncheckAll:
            option->setChecked(false);
            break;
        case OptionChange::Invert:
            option->setChecked(!option->isChecked());
            break;
        }
    }
    // The panel, the indicator and one redraw follow once all options are set.
    w.PartialPrintPanel->syncWithCommands();
    UpdatePartialPrintIndicator();
    w.DrawCurrentPage();
}

void PrintController::UpdatePartialPrintIndicator()
{
    // With no options the loop leaves all true, so the usual look.
    bool all = true;
    for (const QAction *option : w.commands->partialPrintOptions())
        all = all && option->isChecked();
    QToolButton *button = w.sPageControl1->btnShowPartialPrintPanel;
    QFont font = button->font();
    font.setBold(!all);
    button->setFont(font);
    QPalette palette = button->palette();
    // The usual colours come from the window's palette, so turning the last option back on
    // restores them.
    const QColor usual = w.palette().color(QPalette::ButtonText);
    palette.setColor(QPalette::ButtonText, all ? usual : QColor(Qt::red));
    palette.setColor(QPalette::WindowText, all ? w.palette().color(QPalette::WindowText) : QColor(Qt::red));
    button->setPalette(palette);
}

// ---------------------------------------------------------------------------------------------
// Calibration

void PrintController::acAdaptToPrinterExecute(bool checked)
{
    CalibrationPanel *panel = w.AdaptToPrinterPanel;
    if (!checked) {
        panel->hide();
        return;
    }
    // Centred in the client area: with width 1000 and a 300-wide panel, x = 500 - 150 = 350.
    const int clientWidth = w.centralWidget() ? w.centralWidget()->width() : w.width();
    // First shown under the ribbon; later where the user dragged it.
    const int top = panel->y() > 0 ? panel->y() : w.sPageControl1->height();
    panel->move(clientWidth / 2 - panel->width() / 2, top);
    // The fields are refreshed from the stored calibration and corrections on every showing.
    panel->showMeasurements(w.Calibration);
    panel->showCorrections(w.Drawing.Xcorr, w.Drawing.Ycorr);
    panel->show();
    panel->raise();
    panel->edXFact1->setFocus();
}

void PrintController::btnTestPrintClick()
{
    try {
        // A cancelled dialog prints no test sheet.
        if (!choosePrinterInDialog())
            return;
        m_job->PrintTestSheet(QSize(w.PageWidthMm, w.PageHeightMm), *this);
    } catch (const PrintError &error) {
        MessageBox::error(&w, error.message());
    }
}

void PrintController::btnCalcCorrectionClick()
{
    // The fields are read first so the correction uses what is shown, even if a field's change was
    // not yet taken.
    w.AdaptToPrinterPanel->readMeasurements(w.Calibration);
    PrinterCalibration::apply(PrinterCalibration::CalcCorrection(w.Calibration), w.Drawing);
    w.AdaptToPrinterPanel->showCorrections(w.Drawing.Xcorr, w.Drawing.Ycorr);
}

void PrintController::btnZeroCorrectionClick()
{
    PrinterCalibration::ZeroMeasurements(w.Calibration);
    // The zeros must be shown before the recalculation, because btnCalcCorrectionClick reads the
    // fields back and would otherwise restore the old values.
    w.AdaptToPrinterPanel->showMeasurements(w.Calibration);
    btnCalcCorrectionClick();
}

} // namespace blankomat
