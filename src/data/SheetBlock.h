#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace blankomat {

// One cell of a sheet as the grade-sheet import sees it: the text the user sees (a number in
// the user's locale, a date as the locale's short date, empty for an empty cell) and whether
// the cell held a number. The import needs the flag for the template version, which must be
// text: a version typed as a number means the sheet predates the current template.
struct SheetCell
{
    QString text;
    bool isNumber = false;

    bool operator==(const SheetCell &) const = default;
};

// The used range of a sheet from A1, rows × columns, indexed from 1 so that indices equal
// the sheet's row and column numbers (A1 is cell(1, 1)). A block with no rows stands for a
// sheet that gave no block at all. Only cells that hold something are stored, so a used range
// that claims a million rows costs nothing until its cells are read.
class SheetBlock
{
public:
    // The message of a read outside the block; the import shows it as it stands, for example
    // for a header section whose closing "*" is missing.
    static QString outOfBoundsText();

    SheetBlock() = default;
    SheetBlock(int rows, int columns);

    // Rows of texts, none of them numbers; the block is as wide as the widest row.
    static SheetBlock fromTexts(const QList<QStringList> &rows);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    bool isEmpty() const { return m_rows == 0 || m_columns == 0; }

    // Throw ImportError(outOfBoundsText()) outside 1..rows() × 1..columns().
    const SheetCell &cell(int row, int column) const;
    const QString &text(int row, int column) const { return cell(row, column).text; }

    void setCell(int row, int column, const SheetCell &value);
    void setText(int row, int column, const QString &text) { setCell(row, column, {text, false}); }
    // localeText: the number as the user sees it ("3,1" with a decimal comma).
    void setNumber(int row, int column, const QString &localeText) { setCell(row, column, {localeText, true}); }

private:
    quint64 keyOf(int row, int column) const;

    int m_rows = 0;
    int m_columns = 0;
    QHash<quint64, SheetCell> m_cells;
};

} // namespace blankomat
