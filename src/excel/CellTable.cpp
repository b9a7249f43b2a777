/*
 * Stores cells sparsely in one vector of (key, entry) pairs. The key packs the row above the
 * column, so key order is row-major order. Setters go through put, which appends in place when the
 * new key comes after the last one, and otherwise appends and marks the vector unsorted. Every
 * lookup and visit first calls normalize, which sorts, lets the latest entry for a key win and
 * drops empty texts.
 */
#include "excel/CellTable.h"

#include "excel/SpreadsheetError.h"
#include "util/TextFormat.h"

#include <algorithm>

namespace blankomat {

namespace {
// A static empty string lets textOrEmpty return a reference that outlives the call.
const QString kEmpty;
}

CellTable::CellTable(int rows, int columns) : m_rows(qMax(0, rows)), m_columns(qMax(0, columns))
{
}

const QString &CellTable::text(int row, int column) const
{
    // The bounds are the block's size, not the stored cells, so a cell inside the block with no
    // entry reads as empty text.
    if (row < 1 || column < 1 || row > m_rows || column > m_columns)
        throw SpreadsheetError(SpreadsheetMessages::kIndexOutOfBounds);
    return textOrEmpty(row, column);
}

void CellTable::normalize() const
{
    if (m_sorted)
        return;
    // stable_sort keeps entries of one key in the order they were put, so the loop below keeps the
    // last of them.
    std::stable_sort(m_cells.begin(), m_cells.end(), [](const Cell &a, const Cell &b) { return a.key < b.key; });
    std::vector<Cell> merged;
    merged.reserve(m_cells.size());
    for (Cell &cell : m_cells) {
        if (!merged.empty() && merged.back().key == cell.key)
            merged.back() = std::move(cell);
        else
            merged.push_back(std::move(cell));
    }
    // Empty text entries act as erase markers: once they have replaced the older entries of their
    // key, they are removed as well.
    merged.erase(std::remove_if(merged.begin(), merged.end(),
                                [](const Cell &c) { return c.entry.kind == Kind::Text && c.entry.text.isEmpty(); }),
                 merged.end());
    m_cells = std::move(merged);
    m_sorted = true;
}

const CellTable::Entry *CellTable::find(quint64 k) const
{
    normalize();
    // The binary search relies on the order that normalize has just made.
    const auto it = std::lower_bound(m_cells.begin(), m_cells.end(), k,
                                     [](const Cell &c, quint64 key) { return c.key < key; });
    return it != m_cells.end() && it->key == k ? &it->entry : nullptr;
}

const QString &CellTable::textOrEmpty(int row, int column) const
{
    const Entry *e = find(key(row, column));
    return e ? e->text : kEmpty;
}

const CellTable::Entry *CellTable::entry(int row, int column) const
{
    return find(key(row, column));
}

void CellTable::put(int row, int column, Entry entry)
{
    if (row < 1 || column < 1)
        throw SpreadsheetError(SpreadsheetMessages::kIndexOutOfBounds);
    // put grows the block but never shrinks it, so erasing the last cell keeps the size.
    m_rows = qMax(m_rows, row);
    m_columns = qMax(m_columns, column);
    const quint64 k = key(row, column);
    const bool erase = entry.kind == Kind::Text && entry.text.isEmpty();
    // In sorted storage, a key past the last one cannot have an earlier entry, so an empty text
    // has nothing to erase and is dropped. After (2, 3), putting (2, 5) appends in order, but
    // putting (1, 7) clears m_sorted.
    if (m_sorted && (m_cells.empty() || m_cells.back().key < k)) {
        if (!erase)
            m_cells.push_back({k, std::move(entry)});
        return;
    }
    // Out-of-order puts, erase markers included, wait here until normalize runs.
    m_cells.push_back({k, std::move(entry)});
    m_sorted = false;
}

void CellTable::setText(int row, int column, const QString &text)
{
    put(row, column, Entry{text, Kind::Text, 0, {}, {}});
}

void CellTable::setNumber(int row, int column, double value)
{
    put(row, column, Entry{TextFormat::shortestNumber(value), Kind::Number, value, {}, {}});
}

void CellTable::setReadNumber(int row, int column, double value, const QString &text)
{
    put(row, column, Entry{text, Kind::Number, value, {}, {}});
}

void CellTable::setDate(int row, int column, const QDate &date)
{
    // An invalid date erases the cell instead of storing an empty date.
    if (!date.isValid()) {
        setText(row, column, QString());
        return;
    }
    put(row, column, Entry{TextFormat::shortDate(date), Kind::Date, 0, date, {}});
}

void CellTable::setFormula(int row, int column, const QString &formulaA1)
{
    QString f = formulaA1;
    // Only one leading "=" is removed, and a formula's shown text stays empty.
    if (f.startsWith(u'='))
        f.remove(0, 1);
    put(row, column, Entry{QString(), Kind::Formula, 0, {}, f});
}

void CellTable::resize(int rows, int columns)
{
    m_rows = qMax(0, rows);
    m_columns = qMax(0, columns);
    // Normalizing first removes duplicates and erase markers, so the filter below sees only live
    // cells.
    normalize();
    m_cells.erase(std::remove_if(m_cells.begin(), m_cells.end(),
                                 [this](const Cell &c) { return rowOf(c.key) > m_rows || columnOf(c.key) > m_columns; }),
                  m_cells.end());
}

bool CellTable::sameTexts(const CellTable &other) const
{
    if (m_rows != other.m_rows || m_columns != other.m_columns)
        return false;
    bool same = true;
    // Both directions are checked, so a text present only in other is caught. Entries with empty
    // shown text, such as formulas, match absent cells.
    forEachCell([&](int r, int c, const Entry &e) { same = same && other.textOrEmpty(r, c) == e.text; });
    other.forEachCell([&](int r, int c, const Entry &e) { same = same && textOrEmpty(r, c) == e.text; });
    return same;
}

} // namespace blankomat
