#pragma once

#include "print/PrintJob.h"

#include <QIcon>
#include <QObject>

#include <memory>

namespace blankomat {

class TMainF;

// The window's side of printing: the two print commands with their questions and the
// automatic advance, the border test mode, the partial-print panel with its indicator and the
// calibration panel. The job itself, the printer and the test marks live in print/.
class PrintController : public QObject, private PrintJobHost
{
    Q_OBJECT

public:
    static const QString BordersOnMessage;  // "Включен показ границ при печати"

    // Connects the print commands and both panels; the window's commands, ribbon, list and
    // panels must exist.
    explicit PrintController(TMainF &window);
    ~PrintController() override;

    // The job on the current printer / after the print dialog.
    void acPrintExecute();
    void acSelectPrinterExecute();
    void acShowBordersExecute(bool on);

    void acShowPartialPrintPanelExecute(bool checked);
    // Every partial-print option checked, unchecked or toggled: one redraw for all nine.
    enum class OptionChange { CheckAll, UncheckAll, Invert };
    void ChangeAllOptions(OptionChange change);
    // The partial-print button's caption: usual with all nine options on, red and bold else.
    void UpdatePartialPrintIndicator();

    void acAdaptToPrinterExecute(bool checked);
    void btnTestPrintClick();
    void btnCalcCorrectionClick();
    void btnZeroCorrectionClick();

    PrintJob &job() { return *m_job; }

private:
    // PrintJobHost
    bool askYesNo(const QString &question) override;
    void showWaitPanel(bool visible, const QString &status) override;
    QStringList pageWarnings() override;
    void composePage(Canvas &printerCanvas) override;

    void connectCommands();
    void runJob(bool afterDialog);
    void selectNextGraduate();
    bool choosePrinterInDialog();

    TMainF &w;
    std::unique_ptr<PrintJob> m_job;
    QIcon m_printIcon;
    QIcon m_selectPrinterIcon;
};

} // namespace blankomat
