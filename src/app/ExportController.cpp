/*
 * Runs the window's two export commands. Each command first asks whether to append to an existing
 * book; Yes leads to an open dialog and No leads to the template. ExportToFRDO or ExportToRegBook
 * then builds the exporter from the window's current data and hands it to runExport. runExport
 * drives the export through the wait panel, letting the window handle its events between steps.
 * When the export succeeds, it asks for a target name, saves the workbook and opens it with the
 * desktop's program. m_running blocks a second export started from one of those events.
 */
#include "app/ExportController.h"

#include "app/CommandTable.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/Ribbon.h"
#include "app/SharedDataPanel.h"
#include "excel/SpreadsheetError.h"
#include "export/ExportProgress.h"
#include "export/FrdoExport.h"
#include "export/RegBookExport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace blankomat {

namespace {

// The wait panel's status line and stop button, noticed between the export's steps.
class WindowExportProgress : public ExportProgress
{
public:
    explicit WindowExportProgress(TMainF &window) : w(window) {}

    void showStatus(const QString &status) override
    {
        w.ShowWaitPanel(true, status);
        // Handling pending events here lets the wait panel repaint with the new status before the
        // export goes on.
        QCoreApplication::processEvents();
    }

    bool stopRequested() override
    {
        // Events are handled before the flag is read, so a click on the stop button since the last
        // step is seen at once.
        QCoreApplication::processEvents();
        return w.StopRequested;
    }

private:
    TMainF &w;
};

} // namespace

// The controller is a child of the window, so it is destroyed with it. The two export commands are
// connected here, once.
ExportController::ExportController(TMainF &window)
    : QObject(&window)
    , w(window)
{
    connect(w.commands->acExportToFRDO, &QAction::triggered, this, &ExportController::acExportToFRDOExecute);
    connect(w.commands->acExportToRegBook, &QAction::triggered, this, &ExportController::acExportToRegBookExecute);
}

void ExportController::acExportToFRDOExecute()
{
    askAndExport(FrdoExport::questionText(), &ExportController::ExportToFRDO);
}

void ExportController::acExportToRegBookExecute()
{
    askAndExport(RegBookExport::questionText(), &ExportController::ExportToRegBook);
}

void ExportController::askAndExport(const QString &question, void (ExportController::*exportTo)(const QString &))
{
    switch (MessageBox::askYesNoCancel(&w, question)) {
    case QMessageBox::Yes:
        // Cancelling the open dialog gives an empty name, and then no export runs, not even one
        // from the template.
        if (const QString source = chooseSource(); !source.isEmpty())
            (this->*exportTo)(source);
        break;
    case QMessageBox::No:
        (this->*exportTo)(QString());
        break;
    default:
        break;
    }
}

void ExportController::ExportToFRDO(const QString &fileName)
{
    // The duplicate flag, issue date and year are read from the window at the moment the command
    // runs. The command line passes false for the flag and takes the date and year from the
    // settings instead.
    FrdoExport exporter(w.Graduates.Pupils, w.sPageControl1->cbDublicat->isChecked(),
                        w.sharedDataPanel->issueDate(), w.Shared.God);
    runExport(exporter, fileName);
}

void ExportController::ExportToRegBook(const QString &fileName)
{
    RegBookExport exporter(w.Graduates.Pupils, w.Graduates.SubjectNames);
    runExport(exporter, fileName);
}

QString ExportController::chooseSource()
{
    QFileDialog dialog(&w, QStringLiteral("Выберите файл для добавления записей"));
    dialog.setObjectName(QStringLiteral("ExportSourceDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // .xls and .ods are offered so that choosing one gets a message saying what to do.
    dialog.setNameFilters({QStringLiteral("Файлы MS Excel (*.xlsx *.xlsm *.xltx *.xls *.ods)"),
                           QStringLiteral("Все файлы (*)")});
    // The open dialog starts in the folder of the imported grade sheet, when there is one.
    if (!w.ImportedFileName.isEmpty())
        dialog.setDirectory(QFileInfo(w.ImportedFileName).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString ExportController::chooseTarget(const QString &proposed)
{
    QFileDialog dialog(&w, QStringLiteral("Сохранить заготовку"));
    dialog.setObjectName(QStringLiteral("ExportSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The type follows the proposed name. For example, "book.xlsm" offers only the macro filter
    // and the xlsm suffix; any other name offers xlsx.
    const bool macros = proposed.endsWith(QLatin1String(".xlsm"), Qt::CaseInsensitive);
    dialog.setNameFilters({macros ? QStringLiteral("Книга Excel с макросами (*.xlsm)")
                                  : QStringLiteral("Книга Excel (*.xlsx)")});
    dialog.setDefaultSuffix(macros ? QStringLiteral("xlsm") : QStringLiteral("xlsx"));
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(QFileInfo(proposed).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void ExportController::runExport(WorkbookExport &exporter, const QString &fileName)
{
    // An export lets window messages run between its steps; a second one started from there
    // would share the wait panel and the stop flag.
    if (m_running)
        return;
    m_running = true;
    // The stop flag is cleared both before and after the run, so a stop click left over from this
    // export cannot stop the next one.
    w.StopRequested = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WindowExportProgress progress(w);
    ExportResult result = exporter.run(fileName, progress);
    // The panel is hidden and the cursor restored before any message or save dialog appears.
    w.ShowWaitPanel(false, QString());
    w.StopRequested = false;
    QApplication::restoreOverrideCursor();

    switch (result.outcome) {
    // A stopped export shows nothing and writes nothing.
    case ExportResult::Stopped:
        break;
    case ExportResult::Failed:
        MessageBox::error(&w, result.message);
        break;
    case ExportResult::Done: {
        const QString target = chooseTarget(exporter.proposedFileName(fileName, w.ImportedFileName));
        // Cancelling the save dialog drops the finished workbook unsaved.
        if (target.isEmpty())
            break;
        try {
            result.workbook->saveAs(target);
        } catch (const SpreadsheetError &e) {
            MessageBox::error(&w, e.message());
            break;
        }
        // The written file is opened first, and then the exporter's message is shown over the
        // window.
        QDesktopServices::openUrl(QUrl::fromLocalFile(target));
        MessageBox::information(&w, result.message);
        break;
    }
    }
    // Each case ends with break, so the guard is cleared after every outcome.
    m_running = false;
}

} // namespace blankomat
