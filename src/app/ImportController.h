#pragma once

#include <QObject>
#include <QString>

namespace blankomat {

class MarkNamesEditor;
class TMainF;
struct GradeSheetImportResult;

// The grade-sheet import command and its window steps, the import options, the grade-sheet
// template, the mark words and the duplicate flag.
class ImportController : public QObject
{
    Q_OBJECT

public:
    explicit ImportController(TMainF &window);

    // Imports a grade sheet (the command, a dropped file or a command-line file). The data of
    // the window change only when the sheet's rows were read; a failure leaves the previous
    // graduates, subjects and list as they were.
    void ImportGradeSheet(const QString &fileName);

    // The status text of the wait panel while a sheet is imported.
    static QString importStatusText();
    // The template beside the program that "Создать оценочную ведомость..." opens.
    static QString templateFileName();

signals:
    // An import ended with the window's graduates replaced, or left as they were after a failure.
    void graduatesImported();

public:
    // The content of the window's mark-names panel.
    MarkNamesEditor *markNames = nullptr;

private:
    void acImportFromExcelExecute();
    void btnOpenTemplateClick();

    void showImportedGraduates(const GradeSheetImportResult &result, const QString &fileName, bool auto12To5Before);
    void fillPupilList();
    void closeImport();
    void checkGraduates();

    void acMarkNamesExecute();
    void btnMarkNamesOKClick();
    void btnCancelMarkNamesClick();

    void cbAuto12To5Click();
    void cbDublicatClick();
    void showDublicatState();
    bool waitPanelShown() const;

    TMainF &w;
    bool m_importing = false;
};

} // namespace blankomat
