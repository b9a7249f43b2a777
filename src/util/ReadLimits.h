#pragma once

#include <QtGlobal>

namespace blankomat {

// Every limit that a file read by the program is held to, in one place.
//
// What a real school produces: a class of 25 to 30 graduates, the year of a large school of
// up to 500; 20 to 40 subjects, one or two individual projects and a handful of additional
// courses; a grade sheet of that size holds about 30,000 cells and is under 1 MB as .xlsx,
// and a layout file is about 3 KB. The limits stand ten to thirty times above that, so that
// no real file is refused, and low enough that a damaged or hostile file is stopped before it
// costs more than a few hundred megabytes or a few seconds. Messages that refuse a file name
// the limit it broke.
namespace ReadLimits {

// Grade sheets, as the import reads them.
constexpr int kMaxGraduates = 10'000;  // graduate rows of one sheet
constexpr int kMaxSubjects = 200;      // names in each section of the header row

// Workbook files.
constexpr qint64 kMaxWorkbookFileBytes = 64LL * 1024 * 1024;
// A zip entry expands to at most this many bytes (a sheet of a million cells takes about
// 40 MB), and a large entry (from the second figure on) to at most the third figure times its
// compressed size.
constexpr qint64 kMaxZipEntryBytes = 64LL * 1024 * 1024;
constexpr qint64 kZipRatioCheckedFrom = 4LL * 1024 * 1024;
constexpr qint64 kMaxZipRatio = 1000;
// Cells of one sheet, counted in the sheet's XML before it is parsed (an empty cell with a
// format counts too), and items of the shared-string table.
constexpr qint64 kMaxCells = 1'000'000;
constexpr qint64 kMaxSharedStrings = 1'000'000;
// Memory of all parsed XML parts held at one time; a part whose tree would pass it is refused.
// A cell with its value takes about 300 bytes of tree, so a sheet at the cell limit fits.
constexpr qint64 kMaxXmlTreeBytes = 384LL * 1024 * 1024;
// A cell's text, as spreadsheet programs limit it; and the blanks that OpenDocument's
// space-count elements may add up to in one file.
constexpr int kMaxCellTextLength = 32'767;
constexpr qint64 kMaxExpandedSpaces = 1'000'000;
// Repeated rows of an OpenDocument table may run on past the last row a sheet can have (a
// table's trailing empty rows do); beyond this many rows the table is refused.
constexpr qint64 kMaxOdsRepeatedRows = 4LL * 1'048'576;
constexpr qint64 kMaxOdsRepeatedColumns = 4LL * 16'384;
// A time of day or duration read from a file: up to this many days it is shown as hours.
constexpr qint64 kMaxDurationDays = 100'000;

// Layout files (".blm").
constexpr qint64 kMaxLayoutFileBytes = 1024 * 1024;
// A coordinate may lie this far outside its sheet (290 x 205 or 220 x 155 mm); one further
// out keeps its fallback.
constexpr int kLayoutMarginMm = 30;

} // namespace ReadLimits
} // namespace blankomat
