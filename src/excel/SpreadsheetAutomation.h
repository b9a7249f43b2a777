#pragma once

#include "excel/CellTable.h"
#include "excel/Workbook.h"

#include <memory>
#include <optional>

namespace blankomat {

// The five spreadsheet operations the import and the exports are written against. No office
// program is involved: the workbook file is read and edited by our own layer (Workbook).
// Bounds are given column first, as (first column, first row, last column, last row); a last
// bound of 0 stands for the end of the active sheet's used range, so (1, 1, 0, 0) reads the
// whole sheet from A1 and the table's indices equal sheet rows and columns.

// Nothing to start; always succeeds. Kept so that callers keep their shape.
bool StartExcel();

// Opens the workbook. Unlike an office program, which showed its own message for a file it
// could not open, this throws SpreadsheetError with the user's message; no file changes.
std::unique_ptr<Workbook> OpenWorkbook(const QString &fileName);

// The block of the active sheet; std::nullopt ("unassigned") when the last row or column
// lies before the first. An empty sheet gives the single empty cell A1.
std::optional<CellTable> ReadRange(const Workbook &workbook, int firstColumn, int firstRow, int lastColumn,
                                   int lastRow);

// Lets pending events run, then writes the table into the block (same bound rules); nothing
// for an empty block. Throws SpreadsheetError for a read-only format (.ods, .xls).
void WriteRange(Workbook &workbook, const CellTable &values, int firstColumn, int firstRow, int lastColumn,
                int lastRow);

// Nothing to stop; always succeeds. The caller drops its Workbook.
bool QuitExcel();

} // namespace blankomat
