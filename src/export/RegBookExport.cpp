#include "export/RegBookExport.h"

#include "excel/Workbook.h"
#include "export/ExportProgress.h"

namespace blankomat {

RegBookExport::RegBookExport(const QVector<TPupil> &pupils, const QStringList &subjectNames)
    : WorkbookExport({templateFileName(), openFailed(), success(), QStringLiteral("Книга регистрации")})
    , m_pupils(pupils)
    , m_subjects(subjectNames)
{
}

QString RegBookExport::templateFileName()
{
    return QStringLiteral("regbook-template.xltx");
}

QString RegBookExport::questionText()
{
    return QStringLiteral("Хотите добавить записи в уже начатый файл?\r\rЕсли хотите создать новый файл, нажмите \"Нет\"");
}

QString RegBookExport::openFailed()
{
    return QStringLiteral("Не удалось открыть файл!");
}

QString RegBookExport::success()
{
    return QStringLiteral("Заготовка файла для создания книги регистрации успешно создана.\rНе забудьте сохранить её "
                          "и заполнить недостающие данные");
}

bool RegBookExport::fill(Workbook &book, bool fromTemplate, ExportProgress &progress, ExportResult &result)
{
    // The template's two subject columns become as many as there are subjects; the new ones
    // take the formats and width of their left neighbour.
    if (fromTemplate && m_subjects.size() > kTemplateSubjects)
        book.insertColumns(colFirstMark + 1, int(m_subjects.size()) - kTemplateSubjects);
    const CellTable data = readSheet(book);
    if (progress.stopRequested())
        return false;
    const SheetExtent extent = book.extent();
    const int rows = qMax(extent.rows, data.rowCount());
    const QVector<const TPupil *> graduates = namedGraduates(m_pupils);
    const int first = fromTemplate ? kHeaderRows + 1 : firstFreeRow(data, colName, kHeaderRows + 1, rows);
    const int last = first + int(graduates.size()) - 1;
    const int lastcol = lastColumn();
    // A chosen book with fewer rows or subject columns than needed grows, formatted like its
    // last row and its last column.
    if (last > rows)
        prepareRows(book, kHeaderRows + 1, rows + 1, last);
    const int columns = qMax(extent.columns, data.columnCount());
    if (lastcol > columns && columns >= colFirstMark)
        book.extendColumnsLike(columns, columns + 1, lastcol, kHeaderRows, qMax(last, kHeaderRows));

    progress.showStatus(exportingStatus());
    for (int k = 0; k < m_subjects.size(); ++k)
        put(book, kHeaderRows, colFirstMark + k, text(m_subjects[k]));
    for (int r = first; r <= last; ++r) {
        if (progress.stopRequested())
            return false;
        fillRow(book, r, *graduates[r - first]);
    }

    progress.showStatus(finishingStatus());
    if (progress.stopRequested())
        return false;
    // Frames and centring for the graduates written; with none there is nothing to frame. The
    // frame spans the sheet's used columns, as the book's own columns right of the marks.
    if (last >= first) {
        book.setThinBorders(first, 1, last, qMax(book.extent().columns, lastcol));
        if (lastcol >= colFirstMark)
            book.setCentred(first, colFirstMark, last, lastcol);
    }
    result.firstRow = first;
    result.lastRow = last;
    return true;
}

void RegBookExport::fillRow(Workbook &book, int row, const TPupil &pupil) const
{
    put(book, row, colRegNum, text(pupil.RegNum));
    put(book, row, colName, text(pupil.FIO));
    put(book, row, colBirthday, date(pupil.Birthday));
    put(book, row, colNumber, text(pupil.AttNumber));
    for (int k = 0; k < m_subjects.size(); ++k)
        put(book, row, colFirstMark + k, text(pupil.Marks.value(k)));
}

} // namespace blankomat
