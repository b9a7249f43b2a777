#pragma once

#include "data/SheetBlock.h"

#include <QString>

namespace blankomat {

// The active sheet of a grade-sheet workbook from A1 to the end of its used range, as the
// import reads it. A failure of the spreadsheet layer is thrown as ImportError carrying the
// user's message.
SheetBlock ReadGradeSheetFile(const QString &fileName);

} // namespace blankomat
