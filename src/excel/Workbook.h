#pragma once

#include "excel/CellTable.h"
#include "excel/SheetExtent.h"
#include "util/ReadLimits.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace blankomat {

class XlsxPackage;

// A workbook file opened for reading its active sheet and, for Office Open XML books, for
// the edits the exports make. The format is recognised by content, never by the file's name:
//   - a zip with a workbook part (.xlsx, .xlsm, .xltx): read and edited in place;
//   - a zip with content.xml (.ods): read only;
//   - an OLE compound file with a Workbook stream (.xls): read only.
// Every failure throws SpreadsheetError carrying the user's message; a failed open or save
// changes no file. Rows and columns count from 1 (A1 is row 1, column 1).
class Workbook
{
public:
    enum class Format { Xlsx, Ods, Xls };

    // Files larger than this are refused before anything is parsed.
    static constexpr qint64 kMaxFileSize = ReadLimits::kMaxWorkbookFileBytes;

    static std::unique_ptr<Workbook> open(const QString &path);
    ~Workbook();

    Format format() const { return m_format; }
    QString fileName() const { return m_path; }
    // True for an .xltx template: saving makes an ordinary workbook of it.
    bool isTemplate() const;
    bool hasMacros() const;

    // The active sheet from A1 to the last row and column holding a value; an empty sheet
    // gives the single empty cell A1. Indices equal the sheet's row and column numbers.
    CellTable readUsedRange() const;
    int usedRowCount() const { return readUsedRange().rowCount(); }
    int usedColumnCount() const { return readUsedRange().columnCount(); }

    // The block (row1, col1)–(row2, col2) as a table indexed from 1 within the block.
    CellTable read(int row1, int col1, int row2, int col2) const;
    // Writes table (i, j) to (row1 + i - 1, col1 + j - 1) inside the block; see XlsxSheet::write.
    void write(const CellTable &table, int row1, int col1, int row2, int col2);

    // One cell written with exactly its kind (see XlsxSheet::setCell); nullptr empties it. Only
    // the cells an edit names change: formulas, formats and values around them stay.
    void setCell(int row, int column, const CellTable::Entry *entry);
    // The rows and columns the active sheet's cells reach, formatted empty cells included.
    SheetExtent extent() const;
    // The active sheet's rows from firstRow to lastRow that hold cells (an .xlsx book only).
    std::vector<int> rowsWithCells(int firstRow, int lastRow) const;
    // See XlsxSheet: new rows and columns formatted like the table's last ones.
    void extendRowsLike(int sourceRow, int firstRow, int lastRow);
    void extendColumnsLike(int sourceColumn, int firstColumn, int lastColumn, int row1, int row2);

    // Inserts an empty column before `column` (6 = F), shifting the cells right.
    void insertColumn(int column);
    // `count` empty columns before `column` in one pass.
    void insertColumns(int column, int count);
    // A thin continuous border on every side of every cell of the block.
    void setThinBorders(int row1, int col1, int row2, int col2);
    // Centred horizontal alignment on every cell of the block.
    void setCentred(int row1, int col1, int row2, int col2);

    // Writes the workbook atomically as an ordinary .xlsx (or .xlsm when the path ends so and
    // the book has macros). The target is replaced only when the whole file was written.
    void saveAs(const QString &path);

private:
    Workbook() = default;
    XlsxPackage &editable() const;

    Format m_format = Format::Xlsx;
    QString m_path;
    QString m_displayName;
    std::unique_ptr<XlsxPackage> m_xlsx;
    CellTable m_readOnlyTable;  // .ods and .xls are read once at open
};

} // namespace blankomat
