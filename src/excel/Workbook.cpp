/*
 * Opens a workbook file by looking at its bytes and keeps one of two backings: an XlsxPackage for
 * a zip that is not OpenDocument, or a CellTable read once from .ods or .xls. Reading methods use
 * whichever backing exists. Editing methods and saveAs go through editable(), which throws for the
 * read-only formats, and then act on the package or its active sheet. Instances come only from
 * open, since the constructor is private.
 */
#include "excel/Workbook.h"

#include "excel/CompoundFile.h"
#include "excel/OdsReader.h"
#include "excel/SpreadsheetError.h"
#include "excel/XlsReader.h"
#include "excel/XlsxPackage.h"
#include "excel/XlsxSheet.h"
#include "excel/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace blankomat {

using namespace SpreadsheetMessages;

std::unique_ptr<Workbook> Workbook::open(const QString &path)
{
    const QString displayName = QDir::toNativeSeparators(path);
    QFile file(path);
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw SpreadsheetError(kNotFound.arg(displayName));
    if (file.size() > kMaxFileSize)
        throw SpreadsheetError(kTooLarge.arg(displayName));
    const QByteArray bytes = file.readAll();
    file.close();

    std::unique_ptr<Workbook> book(new Workbook);
    book->m_path = path;
    book->m_displayName = displayName;

    // These are the zip local-header and empty-archive signatures. A zip without
    // [Content_Types].xml that has content.xml or mimetype is taken for OpenDocument, and any
    // other zip goes to XlsxPackage.
    if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06")) {
        bool ods = false;
        {
            // Kept in its own scope so that this probe archive is gone before the chosen reader
            // parses the bytes again.
            const ZipArchive zip(bytes, displayName);
            ods = !zip.contains(QStringLiteral("[Content_Types].xml"))
                  && (zip.contains(QStringLiteral("content.xml")) || zip.contains(QStringLiteral("mimetype")));
        }
        if (ods) {
            book->m_format = Format::Ods;
            book->m_readOnlyTable = OdsReader::read(bytes, displayName);
        } else {
            book->m_format = Format::Xlsx;
            book->m_xlsx = std::make_unique<XlsxPackage>(bytes, displayName);
        }
        return book;
    }
    if (CompoundFile::hasSignature(bytes)) {
        const CompoundFile cfb(bytes, displayName);
        // A password-protected Office Open XML book is an encrypted package inside OLE.
        if (cfb.hasStream(QStringLiteral("EncryptionInfo")) || cfb.hasStream(QStringLiteral("EncryptedPackage")))
            throw SpreadsheetError(kPassword.arg(displayName));
        // Without a Workbook or Book stream, the container holds nothing this reader can take.
        if (!cfb.hasStream(QStringLiteral("Workbook")) && !cfb.hasStream(QStringLiteral("Book")))
            throw SpreadsheetError(kNotWorkbook.arg(displayName));
        book->m_format = Format::Xls;
        book->m_readOnlyTable = XlsReader::read(path, bytes, displayName);
        return book;
    }
    throw SpreadsheetError(kNotWorkbook.arg(displayName));
}

Workbook::~Workbook() = default;

bool Workbook::isTemplate() const
{
    return m_xlsx && m_xlsx->isTemplate();
}

bool Workbook::hasMacros() const
{
    return m_xlsx && m_xlsx->hasMacros();
}

XlsxPackage &Workbook::editable() const
{
    // The message names the format: .ods for an OpenDocument book, .xls otherwise.
    if (!m_xlsx)
        throw SpreadsheetError(kReadOnlyFormat.arg(m_format == Format::Ods ? QStringLiteral(".ods")
                                                                             : QStringLiteral(".xls")));
    return *m_xlsx;
}

CellTable Workbook::readUsedRange() const
{
    return m_xlsx ? m_xlsx->activeSheet().read() : m_readOnlyTable;
}

CellTable Workbook::read(int row1, int col1, int row2, int col2) const
{
    if (row1 < 1 || col1 < 1)
        throw SpreadsheetError(kBadRange);
    CellTable used = readUsedRange();
    // A block equal to the whole used range returns that table as read. Any other block copies
    // only each entry's text.
    if (row1 == 1 && col1 == 1 && row2 == used.rowCount() && col2 == used.columnCount())
        return used;
    // Reversed bounds give a table with 0 rows or columns. Example: rows 3–5, column 2 make a 3 ×
    // 1 table, and sheet cell (4, 2) lands at (2, 1).
    CellTable block(qMax(0, row2 - row1 + 1), qMax(0, col2 - col1 + 1));
    used.forEachCell([&](int r, int c, const CellTable::Entry &e) {
        if (r >= row1 && r <= row2 && c >= col1 && c <= col2)
            block.setText(r - row1 + 1, c - col1 + 1, e.text);
    });
    return block;
}

void Workbook::write(const CellTable &table, int row1, int col1, int row2, int col2)
{
    if (row1 < 1 || col1 < 1)
        throw SpreadsheetError(kBadRange);
    editable().activeSheet().write(table, row1, col1, row2, col2);
}

void Workbook::setCell(int row, int column, const CellTable::Entry *entry)
{
    editable().activeSheet().setCell(row, column, entry);
}

SheetExtent Workbook::extent() const
{
    // An .xlsx sheet reports its own extent, formatted empty cells included. The read-only formats
    // know only the cells that hold values.
    if (m_xlsx)
        return m_xlsx->activeSheet().extent();
    const CellTable used = readUsedRange();
    return {used.rowCount(), used.columnCount()};
}

std::vector<int> Workbook::rowsWithCells(int firstRow, int lastRow) const
{
    return editable().activeSheet().rowsWithCells(firstRow, lastRow);
}

void Workbook::extendRowsLike(int sourceRow, int firstRow, int lastRow)
{
    editable().activeSheet().extendRowsLike(sourceRow, firstRow, lastRow);
}

void Workbook::extendColumnsLike(int sourceColumn, int firstColumn, int lastColumn, int row1, int row2)
{
    editable().activeSheet().extendColumnsLike(sourceColumn, firstColumn, lastColumn, row1, row2);
}

void Workbook::insertColumn(int column)
{
    editable().insertColumn(column);
}

void Workbook::insertColumns(int column, int count)
{
    editable().insertColumns(column, count);
}

void Workbook::setThinBorders(int row1, int col1, int row2, int col2)
{
    editable().activeSheet().setThinBorders(row1, col1, row2, col2);
}

void Workbook::setCentred(int row1, int col1, int row2, int col2)
{
    editable().activeSheet().setCentred(row1, col1, row2, col2);
}

void Workbook::saveAs(const QString &path)
{
    // Macros are kept only when the target ends in .xlsm, in any letter case.
    const bool keepMacros = path.endsWith(QLatin1String(".xlsm"), Qt::CaseInsensitive);
    const QByteArray bytes = editable().save(keepMacros);
    const QString displayName = QDir::toNativeSeparators(path);
    // An empty result counts as a failed save and is reported with no system error text.
    if (bytes.isEmpty())
        throw SpreadsheetError(kSaveFailed.arg(displayName, QString()));
    QSaveFile out(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write or a failed commit leaves the old file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw SpreadsheetError(kSaveFailed.arg(displayName, out.errorString()));
}

} // namespace blankomat
