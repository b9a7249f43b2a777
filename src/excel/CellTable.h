#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace blankomat {

// A block of cells as texts, indexed [row, column] from 1. When it comes from reading a sheet
// from A1, indices equal the sheet's row and column numbers (A1 is (1, 1)).
//
// Storage is sparse: only cells that hold something cost memory, so a sheet whose used range
// reaches row 1,048,576 is cheap as long as it holds few cells. Cells are kept in row-major
// order; setting them in that order (as readers do) appends, any other order is sorted once at
// the next lookup. Not safe for concurrent use, even through const members. Loop over rows until the data
// end rather than over rowCount() × columnCount() when the block may be large; forEachCell()
// visits only the cells present.
//
// An entry may also carry a kind for writing (number, date, formula): text() then gives the
// text that the cell would show when read back.
class CellTable
{
public:
    enum class Kind { Text, Number, Date, Formula };

    struct Entry
    {
        QString text;       // the cell's text as read, or the shown text of a typed entry
        Kind kind = Kind::Text;
        double number = 0;  // Number
        QDate date;         // Date
        QString formula;    // Formula, A1 style without the leading "="
    };

    CellTable() = default;
    CellTable(int rows, int columns);

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    bool isEmpty() const { return m_rows == 0 || m_columns == 0; }

    // The text at (row, column), 1-based. Outside the block this throws SpreadsheetError with
    // the array-index message, as reading beyond a block always did.
    const QString &text(int row, int column) const;
    // The same without the bounds check: the empty text outside the block or for an absent cell.
    const QString &textOrEmpty(int row, int column) const;
    const Entry *entry(int row, int column) const;

    // Setters grow the block when (row, column) lies beyond it.
    void setText(int row, int column, const QString &text);
    void setNumber(int row, int column, double value);
    // A number read from a file, with the text the reader made of it.
    void setReadNumber(int row, int column, double value, const QString &text);
    void setDate(int row, int column, const QDate &date);
    void setFormula(int row, int column, const QString &formulaA1);
    void resize(int rows, int columns);  // drops entries beyond the new bounds
    void reserve(qsizetype cells) { m_cells.reserve(size_t(cells)); }

    qsizetype storedCellCount() const
    {
        normalize();
        return qsizetype(m_cells.size());
    }

    // Visits the stored entries row by row, left to right: fn(row, column, entry).
    template<typename Fn>
    void forEachCell(Fn &&fn) const
    {
        normalize();
        for (const Cell &cell : m_cells)
            fn(rowOf(cell.key), columnOf(cell.key), cell.entry);
    }

    // Same shape and the same texts in every cell.
    bool sameTexts(const CellTable &other) const;

private:
    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }
    static int rowOf(quint64 key) { return int(key >> 32); }
    static int columnOf(quint64 key) { return int(key & 0xffffffffu); }
    void put(int row, int column, Entry entry);
    void normalize() const;
    const Entry *find(quint64 key) const;

    struct Cell
    {
        quint64 key;
        Entry entry;
    };

    int m_rows = 0;
    int m_columns = 0;
    // Sorted by key when m_sorted; later entries of one key win, empty texts erase.
    mutable std::vector<Cell> m_cells;
    mutable bool m_sorted = true;
};

} // namespace blankomat
