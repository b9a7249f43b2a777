/*
 * Thin wrappers that give the older spreadsheet calls a Workbook behind them. Each range call
 * turns its column-first bounds into row-first Bounds through resolve, which fills zero bounds
 * from the used range, then passes the block to Workbook::read or Workbook::write. StartExcel,
 * OpenWorkbook and WriteRange also let pending Qt events run.
 */
#include "excel/SpreadsheetAutomation.h"

#include <QCoreApplication>

namespace blankomat {

namespace {

struct Bounds
{
    int row1, col1, row2, col2;
};

// Reads the used range only when some bound is 0, and then once. Example: (1, 1, 0, 0) on a sheet
// whose values reach row 10, column 4 resolves to rows 1–10, columns 1–4.
Bounds resolve(const Workbook &workbook, int firstColumn, int firstRow, int lastColumn, int lastRow)
{
    if (lastColumn == 0 || lastRow == 0 || firstColumn == 0 || firstRow == 0) {
        const CellTable used = workbook.readUsedRange();
        // The used range always starts at A1 here: first bounds of 0 mean row or column 1.
        if (firstColumn == 0)
            firstColumn = 1;
        if (firstRow == 0)
            firstRow = 1;
        if (lastColumn == 0)
            lastColumn = used.columnCount();
        if (lastRow == 0)
            lastRow = used.rowCount();
    }
    return {firstRow, firstColumn, lastRow, lastColumn};
}

} // namespace

bool StartExcel()
{
    QCoreApplication::processEvents();
    return true;
}

std::unique_ptr<Workbook> OpenWorkbook(const QString &fileName)
{
    std::unique_ptr<Workbook> book = Workbook::open(fileName);
    QCoreApplication::processEvents();
    return book;
}

std::optional<CellTable> ReadRange(const Workbook &workbook, int firstColumn, int firstRow, int lastColumn,
                                   int lastRow)
{
    const Bounds b = resolve(workbook, firstColumn, firstRow, lastColumn, lastRow);
    // Reversed bounds, such as a last row of 2 after a first row of 5, give no table rather than
    // an error.
    if (b.row2 < b.row1 || b.col2 < b.col1)
        return std::nullopt;
    return workbook.read(b.row1, b.col1, b.row2, b.col2);
}

void WriteRange(Workbook &workbook, const CellTable &values, int firstColumn, int firstRow, int lastColumn,
                int lastRow)
{
    QCoreApplication::processEvents();
    const Bounds b = resolve(workbook, firstColumn, firstRow, lastColumn, lastRow);
    if (b.row2 < b.row1 || b.col2 < b.col1)
        return;
    workbook.write(values, b.row1, b.col1, b.row2, b.col2);
}

bool QuitExcel()
{
    return true;
}

} // namespace blankomat
