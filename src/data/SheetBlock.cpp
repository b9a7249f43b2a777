/*
 * Stores a sheet's used range sparsely, in a hash keyed by row and column. Bounds checks turn any
 * read or write outside the range into an ImportError.
 */
#include "data/SheetBlock.h"

#include "data/ImportError.h"

#include <algorithm>

namespace blankomat {

namespace {
// Returned for every absent cell, so cell() can hand out a reference that outlives the call.
const SheetCell emptyCell;
}

QString SheetBlock::outOfBoundsText()
{
    return QStringLiteral("Variant or safe array index out of bounds");
}

SheetBlock::SheetBlock(int rows, int columns)
    : m_rows(std::max(rows, 0))
    , m_columns(std::max(columns, 0))
{
}

SheetBlock SheetBlock::fromTexts(const QList<QStringList> &rows)
{
    qsizetype widest = 0;
    for (const QStringList &row : rows)
        widest = std::max(widest, row.size());
    SheetBlock block(int(rows.size()), int(widest));
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            block.setText(int(r + 1), int(c + 1), rows[r][c]);
    return block;
}

quint64 SheetBlock::keyOf(int row, int column) const
{
    if (row < 1 || row > m_rows || column < 1 || column > m_columns)
        throw ImportError(outOfBoundsText());
    // The row goes in the high 32 bits and the column in the low 32, so (2, 3) becomes
    // 0x0000000200000003 and no two cells share a key.
    return (quint64(quint32(row)) << 32) | quint32(column);
}

const SheetCell &SheetBlock::cell(int row, int column) const
{
    const auto it = m_cells.constFind(keyOf(row, column));
    return it == m_cells.cend() ? emptyCell : *it;
}

void SheetBlock::setCell(int row, int column, const SheetCell &value)
{
    const quint64 key = keyOf(row, column);
    // An empty text cell is dropped to keep the hash sparse. A number cell stays even when its
    // text is empty.
    if (value.text.isEmpty() && !value.isNumber)
        m_cells.remove(key);
    else
        m_cells.insert(key, value);
}

} // namespace blankomat
