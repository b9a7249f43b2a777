#pragma once

#include <QObject>
#include <QString>

namespace blankomat {

class TMainF;
class WorkbookExport;

// The two export commands and their window steps: the question whether to append, the open
// dialog, the wait panel with its stop button, the save dialog, and opening the written
// workbook with the desktop's program. The exports themselves live in export/.
class ExportController : public QObject
{
    Q_OBJECT

public:
    explicit ExportController(TMainF &window);

    // fileName empty: a new workbook from the template beside the program.
    void ExportToFRDO(const QString &fileName);
    void ExportToRegBook(const QString &fileName);

private:
    void acExportToFRDOExecute();
    void acExportToRegBookExecute();
    // Yes: the chosen book (empty when the dialog was cancelled); No: the template; Cancel: nothing.
    void askAndExport(const QString &question, void (ExportController::*exportTo)(const QString &));
    QString chooseSource();
    QString chooseTarget(const QString &proposed);
    void runExport(WorkbookExport &exporter, const QString &fileName);

    TMainF &w;
    bool m_running = false;
};

} // namespace blankomat
