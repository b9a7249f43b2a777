#pragma once

#include <QString>
#include <QStringView>

namespace blankomat {

// A1-style cell references. Rows and columns count from 1; the sheet's limits are
// 1,048,576 rows and 16,384 columns (XFD).
namespace CellAddress {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// "A" for 1, "XFD" for 16384.
QString columnName(int column);
// "B3" for (3, 2).
QString name(int row, int column);
// Reads "B3", "$B$3" (row and column from 1); false for anything else or beyond the limits.
bool parse(QStringView ref, int *row, int *column);
// Reads a column's letters ("F" → 6); 0 when they are not one.
int parseColumn(QStringView letters);

// Shifts the column part of every same-sheet cell, column and range reference in a formula
// (without "=") by `by` when the column is at or right of `fromColumn`. String literals and
// references qualified with another sheet are left alone. `sheetName` qualifies references
// that do point at the shifted sheet ("'Лист 1'!F3").
QString shiftFormulaColumns(const QString &formula, int fromColumn, int by, const QString &sheetName);
// Shifts each reference of a space-separated list such as sqref ("A1:B4 F2").
QString shiftReferenceList(const QString &refs, int fromColumn, int by);

} // namespace CellAddress
} // namespace blankomat
