/*
 * Fills the FRDO workbook inside the frame of WorkbookExport: the constructor hands the template
 * name, messages and file-name prefix to the base, whose run opens the book and calls fill. fill
 * reads the sheet, takes the first row from row 2 whose surname cell is empty, grows the prepared
 * rows when the graduates do not fit, writes one row per named graduate through fillRow, then
 * gives the remaining rows that have cells the study-years formula. A stop request checked between
 * rows makes fill return false with the result's rows left unset.
 */
#include "export/FrdoExport.h"

#include "excel/Workbook.h"
#include "export/ExportProgress.h"

namespace blankomat {

FrdoExport::FrdoExport(const QVector<TPupil> &pupils, bool duplicate, const QDate &issueDate, const QString &god)
    : WorkbookExport({templateFileName(), openFailed(), success(), QStringLiteral("ФРДО")})
    , m_pupils(pupils), m_duplicate(duplicate), m_issueDate(issueDate), m_god(god)
{
}

QString FrdoExport::templateFileName()
{
    return QStringLiteral("frdo-template.xltx");
}

QString FrdoExport::questionText()
{
    return QStringLiteral("Если хотите добавить записи в уже начатый файл,\rили использовать свежескачанный с "
                          "официального сайта шаблон,\rнажмите \"Да\"\r\rИначе будет использован шаблон из программы.");
}

QString FrdoExport::openFailed()
{
    return QStringLiteral("Не удалось открыть шаблон!");
}

QString FrdoExport::success()
{
    return QStringLiteral("Заготовка файла для импорта в ФИС ФРДО успешно создана.\rНе забудьте сохранить её и "
                          "заполнить недостающие данные");
}

// Split on single spaces and cut to three pieces: "A B C D" gives A, B, C, and "A  B" gives A, an
// empty piece, B.
QStringList FrdoExport::nameParts(const QString &fio)
{
    return fio.split(u' ').mid(0, 3);
}

// For row 5 this gives "L5-K5", graduation year minus column K, which this export never writes.
QString FrdoExport::studyYearsFormula(int row)
{
    return QStringLiteral("L%1-K%1").arg(row);
}

bool FrdoExport::fill(Workbook &book, bool, ExportProgress &progress, ExportResult &result)
{
    const CellTable data = readSheet(book);
    if (progress.stopRequested())
        return false;
    // The larger of the book's extent and the read table, so neither a formatted empty tail nor
    // read data beyond the extent is missed.
    const int rows = qMax(book.extent().rows, data.rowCount());
    const QVector<const TPupil *> graduates = namedGraduates(m_pupils);
    // With surnames in rows 2 to 4 and 10 rows, first is 5; three graduates make last 7, and none
    // make last 4, so the loop below writes nothing.
    const int first = firstFreeRow(data, colSurname, kHeaderRows + 1, rows);
    const int last = first + int(graduates.size()) - 1;
    // A workbook with too few prepared rows grows, its new rows formatted like its last one.
    if (last > rows)
        prepareRows(book, kHeaderRows + 1, rows + 1, last);

    progress.showStatus(exportingStatus());
    for (int r = first; r <= last; ++r) {
        if (progress.stopRequested())
            return false;
        fillRow(book, r, *graduates[r - first]);
    }

    // The rows below the graduates that the book has prepared get the formula too, ready
    // for rows typed in by hand; a stray formatted cell far below adds one row, not a
    // million empty ones.
    progress.showStatus(finishingStatus());
    for (int r : book.rowsWithCells(last + 1, rows)) {
        if (progress.stopRequested())
            return false;
        put(book, r, colStudyYears, formula(studyYearsFormula(r)));
    }
    if (progress.stopRequested())
        return false;
    // Set only after every stop check has passed.
    result.firstRow = first;
    result.lastRow = last;
    return true;
}

void FrdoExport::fillRow(Workbook &book, int row, const TPupil &pupil) const
{
    put(book, row, colKind, text(m_duplicate ? QStringLiteral("Дубликат") : QStringLiteral("Оригинал")));
    // A duplicate leaves columns C to E as they were.
    if (!m_duplicate) {
        for (int column : {colLost, colExchanged, colDestroyed})
            put(book, row, column, text(QStringLiteral("Нет")));
    }
    put(book, row, colFlag, text(QStringLiteral("Нет")));
    put(book, row, colNumber, text(pupil.AttNumber));
    put(book, row, colIssueDate, date(m_issueDate));
    put(book, row, colRegNum, text(pupil.RegNum));
    put(book, row, colYear, text(m_god));
    put(book, row, colStudyYears, formula(studyYearsFormula(row)));
    const QStringList parts = nameParts(pupil.FIO);
    // A name with fewer than three pieces leaves the remaining name columns untouched, not
    // emptied.
    for (int i = 0; i < parts.size(); ++i)
        put(book, row, colSurname + i, text(parts[i]));
    put(book, row, colBirthday, date(pupil.Birthday));
    put(book, row, colSnils, text(pupil.SNILS));
    // Without a SNILS the citizenship cell is not written at all.
    if (!pupil.SNILS.isEmpty())
        put(book, row, colCitizenship, text(QStringLiteral("643")));
}

} // namespace blankomat
