/*
 * Reads a grade-sheet workbook's used range into a SheetBlock. Any SpreadsheetError is rethrown as
 * ImportError, so the import has only one exception type to catch.
 */
#include "app/GradeSheetFile.h"

#include "app/SheetBlockFromTable.h"
#include "data/ImportError.h"
#include "excel/SpreadsheetAutomation.h"
#include "excel/SpreadsheetError.h"

namespace blankomat {

SheetBlock ReadGradeSheetFile(const QString &fileName)
{
    try {
        const std::unique_ptr<Workbook> workbook = OpenWorkbook(fileName);
        const std::optional<CellTable> table = ReadRange(*workbook, 1, 1, 0, 0);
        // A read that yields no table gives an empty SheetBlock, not an error.
        return table ? toSheetBlock(*table) : SheetBlock();
    } catch (const SpreadsheetError &e) {
        throw ImportError(e.message());
    }
}

} // namespace blankomat
