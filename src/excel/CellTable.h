#pragma once

#include <QDate>
#include <QHash>
#include <QString>

namespace blankomat {

// A block of cells as texts, indexed [row, column] from 1. When it comes from reading a sheet
// from A1, indices equal the sheet's row and column numbers (A1 is (1, 1)).
//
// Storage is sparse: only cells that hold something cost memory, so a sheet whose used range
// reaches row 1,048,576 is cheap as long as it holds few cells. Loop over rows until the data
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
    void setDate(int row, int column, const QDate &date);
    void setFormula(int row, int column, const QString &formulaA1);
    void resize(int rows, int columns);  // drops entries beyond the new bounds

    qsizetype storedCellCount() const { return m_cells.size(); }

    // Visits the stored entries (unordered): fn(row, column, entry).
    template<typename Fn>
    void forEachCell(Fn &&fn) const
    {
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
            fn(rowOf(it.key()), columnOf(it.key()), it.value());
    }

    // Same shape and the same texts in every cell.
    bool sameTexts(const CellTable &other) const;

private:
    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }
    static int rowOf(quint64 key) { return int(key >> 32); }
    static int columnOf(quint64 key) { return int(key & 0xffffffffu); }
    void put(int row, int column, Entry entry);

    int m_rows = 0;
    int m_columns = 0;
    QHash<quint64, Entry> m_cells;
};

} // namespace blankomat
