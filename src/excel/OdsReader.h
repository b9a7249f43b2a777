#pragma once

#include "excel/CellTable.h"

#include <QByteArray>
#include <QString>

namespace blankomat {

// Reads the active table of an OpenDocument spreadsheet (.ods) from its content.xml: the table
// that settings.xml names as active, else the first. Repeated rows and columns are counted,
// not expanded, unless they hold values; a table whose values would fill more than
// ReadLimits::kMaxCells cells is refused. Nesting is walked without recursion, and every count
// the file gives (repeats, blanks) is checked against ReadLimits before it is used.
namespace OdsReader {

// Throws SpreadsheetError for a damaged, hostile or empty package.
CellTable read(const QByteArray &bytes, const QString &displayName);

} // namespace OdsReader
} // namespace blankomat
