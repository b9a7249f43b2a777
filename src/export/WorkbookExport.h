#pragma once

#include "excel/CellTable.h"
#include "data/Pupil.h"
#include "export/ExportResult.h"

#include <QString>
#include <QVector>

namespace blankomat {

class ExportProgress;
class Workbook;

// The frame both exports share: the workbook comes from a template beside the program or from
// a book the user chose; it is opened, filled by the concrete export and handed back unsaved.
// Only the cells the export names are written; every other cell, formula, format, validation
// and sheet stays as it was.
class WorkbookExport
{
public:
    // What tells the two exports apart besides their filling.
    struct Names
    {
        QString templateName;    // the file beside the program
        QString openFailedText;  // a workbook that cannot be opened
        QString successText;
        QString fileNamePrefix;  // of the proposed file name
    };

    explicit WorkbookExport(Names names) : m_names(std::move(names)) {}
    virtual ~WorkbookExport() = default;

    // fileName empty: a new workbook from the template. Every failure ends as a Failed result
    // carrying the user's message; the stop button as Stopped.
    ExportResult run(const QString &fileName, ExportProgress &progress);

    // Where the save dialog proposes to write: beside the grade sheet under the export's own
    // name for a new workbook, the chosen book itself when appending (a template chosen there
    // becomes an ordinary workbook of the same name).
    QString proposedFileName(const QString &chosenFile, const QString &gradeSheetFile) const;

    // The template's full path: ExeDir and its name.
    QString templatePath() const;

    static QString preparingStatus();
    static QString exportingStatus();
    static QString finishingStatus();
    static QString templateNotFoundText();
    static QString emptyFileText();
    static QString cannotStartText();

protected:
    // One cell's content as the export writes it.
    static CellTable::Entry text(const QString &value);
    static CellTable::Entry date(const QDate &value);
    static CellTable::Entry formula(const QString &formulaA1);
    // Writes the entry; an empty text or an invalid date empties the cell.
    static void put(Workbook &book, int row, int column, const CellTable::Entry &entry);

    // The whole used range from A1, as the exports read it.
    static CellTable readSheet(const Workbook &book);
    // The first row from firstRow to lastRow whose cell in `column` is empty (a cell of
    // spaces is not); lastRow + 1 when every row there is taken.
    static int firstFreeRow(const CellTable &data, int column, int firstRow, int lastRow);
    // The graduates that get a row: a graduate without a name would leave a row that the next
    // export takes for free and overwrites, so such a graduate is left out.
    static QVector<const TPupil *> namedGraduates(const QVector<TPupil> &pupils);
    // Makes rows firstNew..lastRow look like the sheet's last row with cells, when that row
    // lies at or below firstDataRow (a header row is not copied).
    static void prepareRows(Workbook &book, int firstDataRow, int firstNew, int lastRow);

    // Fills the open workbook; false when a stop was requested. Throws SpreadsheetError.
    virtual bool fill(Workbook &book, bool fromTemplate, ExportProgress &progress, ExportResult &result) = 0;

private:
    Names m_names;
};

} // namespace blankomat
