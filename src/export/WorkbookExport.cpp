/*
 * Runs an export as a whole: run starts the spreadsheet automation, opens the template or the
 * chosen book, refuses any format other than xlsx, calls the subclass's fill and turns every
 * outcome into an ExportResult. Failures travel as the local Failure, as SpreadsheetError or as
 * std::exception, and each is caught into the result's message. The protected helpers build cell
 * entries, read the used range, find the first free row, pick the named graduates and extend a
 * sheet's last row's formatting, while proposedFileName picks the save dialog's suggestion.
 */
#include "export/WorkbookExport.h"

#include "excel/SpreadsheetAutomation.h"
#include "excel/SpreadsheetError.h"
#include "excel/Workbook.h"
#include "export/ExportProgress.h"
#include "util/AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace blankomat {

namespace {
// Carries a text already meant for the user, so run shows it unchanged.
struct Failure
{
    QString text;
};
} // namespace

QString WorkbookExport::preparingStatus()
{
    return QStringLiteral("Подготовка экспорта...");
}

QString WorkbookExport::exportingStatus()
{
    return QStringLiteral("Экспорт данных...");
}

QString WorkbookExport::finishingStatus()
{
    return QStringLiteral("Завершение экспорта...");
}

QString WorkbookExport::templateNotFoundText()
{
    return QStringLiteral("Файл шаблона не найден!");
}

QString WorkbookExport::emptyFileText()
{
    return QStringLiteral("Файл пустой");
}

QString WorkbookExport::cannotStartText()
{
    return QStringLiteral("Не удалось запустить Excel");
}

QString WorkbookExport::templatePath() const
{
    return AppPaths::ExeDir() + m_names.templateName;
}

ExportResult WorkbookExport::run(const QString &fileName, ExportProgress &progress)
{
    ExportResult result;
    progress.showStatus(preparingStatus());
    // An empty file name selects the template beside the program.
    const bool fromTemplate = fileName.isEmpty();
    const QString path = fromTemplate ? templatePath() : fileName;
    // Returns Failed before any file is touched and without calling QuitExcel.
    if (!StartExcel()) {
        result.message = cannotStartText();
        return result;
    }
    try {
        // A missing chosen file gets the same template-not-found text as a missing template.
        if (!QFileInfo(path).isFile())
            throw Failure{templateNotFoundText()};
        std::unique_ptr<Workbook> book;
        try {
            book = OpenWorkbook(path);
        } catch (const SpreadsheetError &e) {
            // Open errors get the export's own text in front, a blank line between.
            throw Failure{m_names.openFailedText + QStringLiteral("\r\r") + e.message()};
        }
        // Returns at once as Stopped, and the opened book is dropped with the local pointer.
        if (progress.stopRequested()) {
            result.outcome = ExportResult::Stopped;
            return result;
        }
        // .ods and .xls books are read, never written: the user converts them first.
        if (book->format() != Workbook::Format::Xlsx)
            throw Failure{SpreadsheetMessages::kReadOnlyFormat.arg(
                book->format() == Workbook::Format::Ods ? QStringLiteral(".ods") : QStringLiteral(".xls"))};
        // A stop inside fill drops the partly filled book, so nothing of it reaches the user.
        if (!fill(*book, fromTemplate, progress, result)) {
            result.outcome = ExportResult::Stopped;
            return result;
        }
        result.outcome = ExportResult::Done;
        result.message = m_names.successText;
        result.workbook = std::move(book);
    } catch (const Failure &f) {
        result.message = f.text;
    } catch (const SpreadsheetError &e) {
        result.message = e.message();
    } catch (const std::exception &e) {
        result.message = QString::fromUtf8(e.what());
    }
    // Every outcome that ends here other than Done quits Excel; a Done result keeps it running
    // while its workbook waits to be saved.
    if (result.outcome != ExportResult::Done)
        QuitExcel();
    return result;
}

QString WorkbookExport::proposedFileName(const QString &chosenFile, const QString &gradeSheetFile) const
{
    if (!chosenFile.isEmpty()) {
        const QFileInfo chosen(chosenFile);
        const QString suffix = chosen.suffix().toLower();
        // An xlsx or xlsm book is proposed as it is, so appending saves over it.
        if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xlsm"))
            return chosen.absoluteFilePath();
        // Any other suffix keeps folder and base name: "a/book.v1.xltx" becomes "a/book.v1.xlsx".
        return chosen.absolutePath() + u'/' + chosen.completeBaseName() + QStringLiteral(".xlsx");
    }
    const QFileInfo sheet(gradeSheetFile);
    // Without a grade sheet the home folder and the bare prefix are used, e.g. "ФРДО.xlsx"; with
    // "class.xls" it becomes "ФРДО class.xlsx" beside it.
    const QString folder = gradeSheetFile.isEmpty() ? QDir::homePath() : sheet.absolutePath();
    const QString name = gradeSheetFile.isEmpty() ? QString() : u' ' + sheet.completeBaseName();
    return folder + u'/' + m_names.fileNamePrefix + name + QStringLiteral(".xlsx");
}

CellTable::Entry WorkbookExport::text(const QString &value)
{
    CellTable::Entry e;
    e.text = value;
    return e;
}

CellTable::Entry WorkbookExport::date(const QDate &value)
{
    CellTable::Entry e;
    // An invalid date returns the default entry, which put writes as an empty cell.
    if (value.isValid()) {
        e.kind = CellTable::Kind::Date;
        e.date = value;
        e.text = value.toString(Qt::ISODate);
    }
    return e;
}

CellTable::Entry WorkbookExport::formula(const QString &formulaA1)
{
    CellTable::Entry e;
    e.kind = CellTable::Kind::Formula;
    e.formula = formulaA1;
    return e;
}

void WorkbookExport::put(Workbook &book, int row, int column, const CellTable::Entry &entry)
{
    book.setCell(row, column, &entry);
}

CellTable WorkbookExport::readSheet(const Workbook &book)
{
    const std::optional<CellTable> data = ReadRange(book, 1, 1, 0, 0);
    // An absent table is thrown as SpreadsheetError, so run shows the empty-file text.
    if (!data)
        throw SpreadsheetError(emptyFileText());
    return *data;
}

int WorkbookExport::firstFreeRow(const CellTable &data, int column, int firstRow, int lastRow)
{
    for (int r = firstRow; r <= lastRow; ++r)
        if (data.textOrEmpty(r, column).isEmpty())
            return r;
    // The qMax covers a range that holds no rows at all: firstRow 2 with lastRow 0 still gives 2.
    return qMax(firstRow, lastRow + 1);
}

QVector<const TPupil *> WorkbookExport::namedGraduates(const QVector<TPupil> &pupils)
{
    QVector<const TPupil *> named;
    named.reserve(pupils.size());
    for (const TPupil &p : pupils)
        if (!p.FIO.trimmed().isEmpty())
            named << &p;
    return named;
}

void WorkbookExport::prepareRows(Workbook &book, int firstDataRow, int firstNew, int lastRow)
{
    const int lastPrepared = book.extent().rows;
    // Copies only when the sheet's last row is a data row above firstNew: with extent 20 and
    // firstNew 21, rows 21 onward look like row 20, while a sheet holding only its header row gets
    // no copy.
    if (lastPrepared >= firstDataRow && lastPrepared < firstNew)
        book.extendRowsLike(lastPrepared, firstNew, lastRow);
}

} // namespace blankomat
