#include "app/SheetBlockFromTable.h"

namespace blankomat {

SheetBlock toSheetBlock(const CellTable &table)
{
    SheetBlock block(table.rowCount(), table.columnCount());
    // Only the stored cells are visited: a used range that claims a million rows stays cheap.
    table.forEachCell([&block](int row, int column, const CellTable::Entry &entry) {
        if (entry.text.isEmpty())
            return;
        block.setCell(row, column, SheetCell{entry.text, entry.kind == CellTable::Kind::Number});
    });
    return block;
}

} // namespace blankomat
