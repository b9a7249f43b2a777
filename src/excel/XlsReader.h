#pragma once

#include "excel/CellTable.h"

#include <QByteArray>
#include <QString>

namespace blankomat {

// Reads the active sheet of a binary Excel workbook (.xls, BIFF5/BIFF8).
//
// freexl reads the cell values but drops every formula cell and calls the last sheet active.
// We therefore walk the workbook stream ourselves for what it misses: the active sheet is the
// tab WINDOW1 names (else the sheet whose WINDOW2 is selected, else the first), and each
// FORMULA record's cached result (number, date, text, boolean, error) fills its cell, dated
// through the cell's format like any other number. A book with a password is refused.
namespace XlsReader {

// `path` is the file freexl opens; `bytes` its content, already read.
CellTable read(const QString &path, const QByteArray &bytes, const QString &displayName);

} // namespace XlsReader
} // namespace blankomat
