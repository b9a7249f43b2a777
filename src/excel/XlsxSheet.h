#pragma once

#include "excel/CellTable.h"
#include "excel/CellText.h"
#include "excel/SheetExtent.h"
#include "util/ReadLimits.h"

#include <QString>

#include <pugixml.hpp>

#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace blankomat {

class XlsxStyles;

// One worksheet part of an .xlsx package, read into texts and edited in its XML tree: every
// element and attribute that an edit does not concern stays as it was.
class XlsxSheet
{
public:
    // Beyond this many cells a sheet is refused as implausible for any grade sheet.
    static constexpr qsizetype kMaxCells = ReadLimits::kMaxCells;

    XlsxSheet(pugi::xml_document &doc, XlsxStyles &styles, const std::vector<QString> &sharedStrings,
              bool epoch1904, const QString &sheetName, const QString &displayName);

    // Cells from A1 to the last row and column that hold a value (an empty sheet gives the
    // single empty cell A1). The dimension the file claims is not trusted.
    CellTable read() const;

    // Writes the table into the block whose top-left cell is (row1, col1): table (i, j) goes
    // to (row1 + i - 1, col1 + j - 1) for i ≤ row2 - row1 + 1, j ≤ col2 - col1 + 1. A cell
    // whose text already equals the table's keeps its value and type; an absent table entry
    // empties the cell (its format stays).
    void write(const CellTable &table, int row1, int col1, int row2, int col2);

    // Inserts an empty column before `column`; cells, column widths, merged cells, validations,
    // conditional formats, hyperlinks and same-sheet formula references move right. The new
    // column takes the formats of the column to its left.
    void insertColumn(int column);
    // The same for `count` columns at once, as `count` single inserts would leave the sheet.
    void insertColumns(int column, int count);

    // Writes one cell with exactly the given kind: a text stays text even where it reads like a
    // number, a date gets a date format, a formula has no cached value (the workbook is marked
    // for recalculation). nullptr empties the value; the cell's format stays either way.
    void setCell(int row, int column, const CellTable::Entry *entry);

    // The last row and column that hold a cell, with a value or only a format, as a spreadsheet
    // program's used range counts them; {0, 0} for a sheet without cells.
    SheetExtent extent() const;
    // The rows from firstRow to lastRow that hold at least one cell, in order.
    std::vector<int> rowsWithCells(int firstRow, int lastRow) const;

    // Rows firstRow..lastRow without cells get empty cells in the formats of sourceRow's cells,
    // and its height: rows added below a table look like the table's last row.
    void extendRowsLike(int sourceRow, int firstRow, int lastRow);
    // In rows row1..row2, the missing cells of columns firstColumn..lastColumn take the format
    // of the row's cell in sourceColumn; columns without a width of their own take its width.
    void extendColumnsLike(int sourceColumn, int firstColumn, int lastColumn, int row1, int row2);

    void setThinBorders(int row1, int col1, int row2, int col2);
    void setCentred(int row1, int col1, int row2, int col2);

    bool isModified() const { return m_modified; }
    bool hasFormulasChanged() const { return m_formulasChanged; }

private:
    using Interned = std::unordered_map<std::string_view, QString>;
    // number, when given, receives the value of a plain (not date or time) numeric cell and NaN
    // for every other cell.
    QString cellText(const pugi::xml_node &cell, CellText::Formatter &format, Interned *interned,
                     double *number = nullptr) const;
    void buildIndex();
    pugi::xml_node rowNode(int row, bool create);
    pugi::xml_node cellNode(int row, int column, bool create);
    int baseStyle(int row, int column) const;
    // keepEqual: a cell that already shows the entry's text keeps its value and type.
    void writeEntry(pugi::xml_node cell, const CellTable::Entry *entry, bool keepEqual = true);
    template<typename Fn>
    void forBlock(int row1, int col1, int row2, int col2, Fn &&fn);

    pugi::xml_document &m_doc;
    XlsxStyles &m_styles;
    const std::vector<QString> &m_sharedStrings;
    bool m_epoch1904;
    QString m_sheetName;
    QString m_displayName;
    pugi::xml_node m_worksheet;
    pugi::xml_node m_sheetData;
    std::map<int, pugi::xml_node> m_rows;
    // The cell found or made last: rows are written left to right, so the next lookup in the
    // same row starts there instead of at the row's first cell. Reset when cells move.
    struct CellHint
    {
        int row = 0;
        int column = 0;
        pugi::xml_node node;
    } m_hint;
    bool m_indexed = false;
    bool m_modified = false;
    bool m_formulasChanged = false;
};

} // namespace blankomat
