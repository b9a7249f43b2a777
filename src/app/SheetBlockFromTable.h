#pragma once

#include "data/SheetBlock.h"
#include "excel/CellTable.h"

namespace blankomat {

// The spreadsheet layer's block as the grade-sheet import reads it: same shape, same texts,
// and a cell counts as a number only when the layer typed it as one. The import lives in
// data/, which knows nothing of excel/, so the window does the handing over.
SheetBlock toSheetBlock(const CellTable &table);

} // namespace blankomat
