/*
 * Reads and edits one worksheet's XML, held as a pugixml document owned elsewhere, against a
 * shared-string list and the workbook's styles. read(), extent() and rowsWithCells() walk
 * sheetData directly and leave the XML untouched. Every editing path goes through cellNode(),
 * rowNode() and buildIndex(): buildIndex() runs once, gives every row and cell an explicit address
 * and fills m_rows, and writeEntry() then rewrites a cell's content. The editors share m_rows, the
 * last-cell hint m_hint and the m_modified and m_formulasChanged flags. insertColumns() rewrites
 * cell addresses, so it clears the hint before scanning.
 */
#include "excel/XlsxSheet.h"

#include "excel/CellAddress.h"
#include "excel/CellText.h"
#include "excel/SpreadsheetError.h"
#include "excel/XlsxStyles.h"
#include "excel/XmlPart.h"

#include <cstdlib>
#include <cmath>
#include <cstring>

namespace blankomat {

using namespace SpreadsheetMessages;

namespace {

// "AB12" → column 28, row 12 without building strings: this runs once per cell.
bool parseRef(const char *ref, int *row, int *column)
{
    // Letters are taken in either case and both '$' markers are skipped. For example "$ab$12"
    // gives a=1, then 1*26+2=28. The loop stops as soon as the column or row passes the sheet's
    // limit, so long input cannot overflow.
    int c = 0;
    const char *p = ref;
    if (*p == '$')
        ++p;
    while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) {
        c = c * 26 + ((*p | 0x20) - 'a' + 1);
        if (c > CellAddress::kMaxColumns)
            return false;
        ++p;
    }
    if (*p == '$')
        ++p;
    int r = 0;
    const char *digits = p;
    while (*p >= '0' && *p <= '9') {
        r = r * 10 + (*p - '0');
        if (r > CellAddress::kMaxRows)
            return false;
        ++p;
    }
    // Trailing characters or a missing row number make the reference invalid. A reference of
    // digits only still sets *row but leaves *column alone and returns false.
    if (*p != '\0' || p == digits)
        return false;
    // A reference without letters keeps the caller's running column. Callers use this to count on
    // from the previous cell.
    if (c != 0)
        *column = c;
    *row = r;
    return c != 0 && r != 0;
}


// Sets the attribute whether or not it exists yet, so an element never ends up with two attributes
// of the same name.
void setAttribute(pugi::xml_node node, const char *name, const char *value)
{
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        a = node.append_attribute(name);
    a = value;
}

} // namespace

XlsxSheet::XlsxSheet(pugi::xml_document &doc, XlsxStyles &styles, const std::vector<QString> &sharedStrings,
                     bool epoch1904, const QString &sheetName, const QString &displayName)
    : m_doc(doc), m_styles(styles), m_sharedStrings(sharedStrings), m_epoch1904(epoch1904),
      m_sheetName(sheetName), m_displayName(displayName)
{
    // A worksheet with no sheetData stays readable as empty. buildIndex() adds the element when
    // the sheet is first edited.
    m_worksheet = XmlPart::child(m_doc, "worksheet");
    if (!m_worksheet)
        throw SpreadsheetError(kMissingSheet.arg(displayName));
    m_sheetData = XmlPart::child(m_worksheet, "sheetData");
}

QString XlsxSheet::cellText(const pugi::xml_node &cell, CellText::Formatter &format, Interned *interned,
                            double *numberOut) const
{
    // NaN tells the caller the cell is not a plain number. Only the numeric branch further down
    // replaces it.
    if (numberOut)
        *numberOut = std::nan("");
    const char *type = cell.attribute("t").value();
    if (std::strcmp(type, "inlineStr") == 0) {
        const pugi::xml_node item = XmlPart::child(cell, "is");
        // Marks repeat thousands of times in a sheet: share one text per short value.
        const pugi::xml_node t = item.first_child();
        // Only a lone plain t child is interned. Rich text with several runs always goes through
        // the full conversion.
        if (interned && t && !t.next_sibling() && XmlPart::isNamed(t, "t")) {
            const std::string_view value(t.child_value());
            // The keys are views into the document's own text, so the map must not outlive it.
            // Values holding "_x" are left to the full conversion, which handles the format's
            // escape sequences.
            if (value.size() <= 24 && value.find("_x") == std::string_view::npos) {
                auto it = interned->find(value);
                if (it == interned->end())
                    it = interned->emplace(value, QString::fromUtf8(value.data(), qsizetype(value.size()))).first;
                return it->second;
            }
        }
        return XmlPart::stringItemText(item);
    }
    pugi::xml_node v = XmlPart::child(cell, "v");
    if (!v)
        return {};
    const char *value = v.child_value();
    // Only the first letter is tested, so any type beginning with 's' other than "s" itself, such
    // as "str", is returned as literal text. An empty or absent type falls to the numeric default.
    switch (type[0]) {
    case 's':
        if (type[1] == '\0') {  // shared string
            char *end = nullptr;
            // strtoul would read "-1" as a huge value, and it stops quietly at junk, so the sign,
            // empty digits and trailing characters are all checked below.
            const unsigned long index = std::strtoul(value, &end, 10);
            // A string that is not there makes the file corrupt, as in the binary format: read
            // as empty, it would silently drop the graduate whose name it is.
            if (end == value || *end != '\0' || value[0] == '-' || index >= m_sharedStrings.size())
                throw SpreadsheetError(kCorrupt.arg(m_displayName));
            return m_sharedStrings[index];
        }
        return QString::fromUtf8(value);  // "str": a formula's text result
    case 'b':
        return format.boolean(std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0);
    case 'e':
        return QString::fromUtf8(value);
    case 'd':
        return CellText::isoDateTime(QString::fromUtf8(value));
    default: {
        if (*value == '\0')
            return {};
        char *end = nullptr;
        const double number = std::strtod(value, &end);
        // A value that does not start as a number is shown as written rather than dropped.
        if (end == value)
            return QString::fromUtf8(value);
        const pugi::xml_attribute s = cell.attribute("s");
        // The cell's style decides whether the serial number is shown as a date, a time or plain.
        // Only plain numbers are passed back as values, so dates keep only their text.
        const CellText::NumberKind kind = s ? m_styles.kindOf(s.as_int()) : CellText::NumberKind::Plain;
        if (numberOut && kind == CellText::NumberKind::Plain)
            *numberOut = number;
        return format.serial(number, kind, m_epoch1904);
    }
    }
}

CellTable XlsxSheet::read() const
{
    CellTable table;
    CellText::Formatter format;
    Interned interned;  // views into this sheet's XML, alive while we read
    // Room for the cells, guessed from the rows and the width of the last one.
    qsizetype rows = 0, lastWidth = 0;
    for (pugi::xml_node r = m_sheetData.first_child(); r; r = r.next_sibling())
        ++rows;
    for (pugi::xml_node c = m_sheetData.last_child().first_child(); c; c = c.next_sibling())
        ++lastWidth;
    table.reserve(qMin(rows * qMax<qsizetype>(lastWidth, 8), kMaxCells));
    int lastRow = 0, lastColumn = 0;
    qsizetype cells = 0;
    int row = 0;
    for (pugi::xml_node r = m_sheetData.first_child(); r; r = r.next_sibling()) {
        if (!XmlPart::isNamed(r, "row"))
            continue;
        const pugi::xml_attribute rowAttr = r.attribute("r");
        // A row without r follows the previous one, as the format allows.
        row = rowAttr ? rowAttr.as_int() : row + 1;
        if (row < 1 || row > CellAddress::kMaxRows)
            throw SpreadsheetError(kCorrupt.arg(m_displayName));
        int column = 0;
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            const char *name = c.name();
            // The plain "c" test is a fast path. isNamed still accepts prefixed names.
            if (!(name[0] == 'c' && name[1] == '\0') && !XmlPart::isNamed(c, "c"))
                continue;
            // Empty cells count against the limit too, because the counting happens before their
            // text is read.
            if (++cells > kMaxCells)
                throw SpreadsheetError(kTooManyCells.arg(m_displayName, limitText(kMaxCells)));
            const pugi::xml_attribute ref = c.attribute("r");
            if (ref) {
                // The row comes from the row element, and the row part of the cell's reference is
                // ignored. A reference lacking a column letter fails the parse and marks the file
                // corrupt.
                int cellRow = row;
                if (!parseRef(ref.value(), &cellRow, &column))
                    throw SpreadsheetError(kCorrupt.arg(m_displayName));
            } else {
                // Without a reference the cell sits one column right of the previous cell in the
                // row, starting at column 1.
                ++column;
            }
            if (column > CellAddress::kMaxColumns)
                throw SpreadsheetError(kCorrupt.arg(m_displayName));
            double number = 0;
            QString text = cellText(c, format, &interned, &number);
            // Empty cells neither enter the table nor widen its bounds, so trailing formatted but
            // empty cells do not grow it.
            if (text.isEmpty())
                continue;
            if (text.size() > ReadLimits::kMaxCellTextLength)
                throw SpreadsheetError(kTooLarge.arg(m_displayName));
            lastRow = qMax(lastRow, row);
            lastColumn = qMax(lastColumn, column);
            if (std::isnan(number))
                table.setText(row, column, text);
            else
                table.setReadNumber(row, column, number, text);
        }
    }
    // The table is at least 1×1 even for a sheet without content.
    table.resize(qMax(1, lastRow), qMax(1, lastColumn));
    return table;
}

void XlsxSheet::buildIndex()
{
    // Runs once. Later edits keep m_rows in step themselves: rowNode adds the rows it creates.
    if (m_indexed)
        return;
    if (!m_sheetData) {
        // sheetData follows the sheet's view and format elements; a sheet always has one.
        pugi::xml_node before;
        // Elements that follow sheetData in the worksheet's element order. The new sheetData goes
        // before the first of them present, or at the end.
        for (const char *name : {"sheetCalcPr", "sheetProtection", "protectedRanges", "scenarios", "autoFilter",
                                 "sortState", "dataConsolidate", "customSheetViews", "mergeCells",
                                 "phoneticPr", "conditionalFormatting", "dataValidations", "hyperlinks",
                                 "printOptions", "pageMargins", "pageSetup", "headerFooter", "drawing",
                                 "legacyDrawing", "tableParts", "extLst"}) {
            before = XmlPart::child(m_worksheet, name);
            if (before)
                break;
        }
        m_sheetData = before ? m_worksheet.insert_child_before("sheetData", before)
                             : m_worksheet.append_child("sheetData");
    }
    int row = 0;
    for (pugi::xml_node r = m_sheetData.first_child(); r; r = r.next_sibling()) {
        if (!XmlPart::isNamed(r, "row"))
            continue;
        const pugi::xml_attribute rowAttr = r.attribute("r");
        row = rowAttr ? rowAttr.as_int() : row + 1;
        // Writing the implied number makes each row self-describing, so rows inserted later cannot
        // change how earlier ones are numbered.
        if (!rowAttr)
            r.append_attribute("r") = row;
        // If two rows carry the same number, the later element wins the entry.
        m_rows[row] = r;
        int column = 0;
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            if (!XmlPart::isNamed(c, "c"))
                continue;
            const pugi::xml_attribute ref = c.attribute("r");
            int cellRow = row;
            // A cell without a valid reference gets one from its position, one right of the last
            // cell. After this every cell's column can be parsed directly.
            if (!ref || !parseRef(ref.value(), &cellRow, &column)) {
                ++column;
                setAttribute(c, "r", CellAddress::name(row, column).toUtf8().constData());
            }
        }
    }
    m_indexed = true;
}

pugi::xml_node XlsxSheet::rowNode(int row, bool create)
{
    buildIndex();
    // lower_bound also finds the first row below the requested one, which is where a new row must
    // go to keep document order.
    const auto it = m_rows.lower_bound(row);
    if (it != m_rows.end() && it->first == row)
        return it->second;
    if (!create)
        return {};
    // The new element takes its name from an existing row, so it keeps any namespace prefix. It is
    // plain "row" only on an empty sheet.
    pugi::xml_node node = it == m_rows.end() ? m_sheetData.append_child(m_rows.empty() ? "row" : m_rows.begin()->second.name())
                                             : m_sheetData.insert_child_before(it->second.name(), it->second);
    node.append_attribute("r") = row;
    m_rows[row] = node;
    return node;
}

pugi::xml_node XlsxSheet::cellNode(int row, int column, bool create)
{
    pugi::xml_node r = rowNode(row, create);
    if (!r)
        return {};
    pugi::xml_node before;
    pugi::xml_node start = r.first_child();
    // Cells in a row are in column order, so when the hint is an earlier cell in the same row the
    // scan can start there. forBlock's left-to-right sweeps then cost one step per cell.
    if (m_hint.node && m_hint.row == row && m_hint.column <= column) {
        if (m_hint.column == column)
            return m_hint.node;
        start = m_hint.node;
    }
    for (pugi::xml_node c = start; c; c = c.next_sibling()) {
        if (!XmlPart::isNamed(c, "c"))
            continue;
        int cellRow = row, cellColumn = 0;
        // buildIndex gave every cell a reference, so the parse result is not checked here.
        parseRef(c.attribute("r").value(), &cellRow, &cellColumn);
        if (cellColumn == column) {
            m_hint = {row, column, c};
            return c;
        }
        // The first cell past the wanted column marks where a new cell must be inserted.
        if (cellColumn > column) {
            before = c;
            break;
        }
    }
    if (!create)
        return {};
    const char *name = "c";
    QByteArray prefixed;
    // The new cell takes the row's namespace prefix, e.g. row "x:row" gives "x:c".
    if (const char *colon = std::strchr(r.name(), ':')) {
        prefixed = QByteArray(r.name(), int(colon - r.name() + 1)) + "c";
        name = prefixed.constData();
    }
    pugi::xml_node cell;
    if (before) {
        cell = r.insert_child_before(name, before);
    } else {
        // After the last cell, before any extension element of the row.
        pugi::xml_node ext = XmlPart::child(r, "extLst");
        cell = ext ? r.insert_child_before(name, ext) : r.append_child(name);
    }
    cell.append_attribute("r") = CellAddress::name(row, column).toUtf8().constData();
    // New cells inherit the row's or column's format, so a filled-in cell looks like its empty
    // neighbours.
    const int style = baseStyle(row, column);
    if (style > 0)
        cell.append_attribute("s") = style;
    m_modified = true;
    m_hint = {row, column, cell};
    return cell;
}

int XlsxSheet::baseStyle(int row, int column) const
{
    const auto it = m_rows.find(row);
    // A row style applies only when customFormat is set. Otherwise the first cols range covering
    // the column decides: with min=2, max=4, style=7, column 3 gets 7.
    if (it != m_rows.end() && it->second.attribute("customFormat").as_bool())
        return it->second.attribute("s").as_int();
    for (pugi::xml_node col : XmlPart::child(m_worksheet, "cols").children()) {
        if (col.attribute("min").as_int() <= column && column <= col.attribute("max").as_int())
            return col.attribute("style").as_int();
    }
    return 0;
}

void XlsxSheet::writeEntry(pugi::xml_node cell, const CellTable::Entry *entry, bool keepEqual)
{
    const bool empty = !entry || (entry->kind == CellTable::Kind::Text && entry->text.isEmpty());
    // Skips the write when the cell already shows the same text, so unchanged cells keep their
    // original content. Formula entries are always written.
    if (keepEqual && (!entry || entry->kind != CellTable::Kind::Formula)) {
        CellText::Formatter format;
        if (cellText(cell, format, nullptr) == (empty ? QString() : entry->text))
            return;
    }
    m_modified = true;
    // Dropping an existing formula counts as a formula change too.
    if (XmlPart::child(cell, "f"))
        m_formulasChanged = true;
    // All content children and the type go. The style and other attributes stay, so an emptied
    // cell keeps its format.
    for (const char *name : {"f", "v", "is"})
        while (pugi::xml_node n = XmlPart::child(cell, name))
            cell.remove_child(n);
    cell.remove_attribute("t");
    // An empty entry leaves a bare cell with only its format.
    if (empty)
        return;
    // New children take the cell's namespace prefix. They go before extLst, which has to stay
    // last.
    auto prefixed = [&cell](const char *local) {
        const char *colon = std::strchr(cell.name(), ':');
        return colon ? QByteArray(cell.name(), int(colon - cell.name() + 1)) + local : QByteArray(local);
    };
    auto insertChild = [&](const char *local) {
        pugi::xml_node ext = XmlPart::child(cell, "extLst");
        const QByteArray name = prefixed(local);
        return ext ? cell.insert_child_before(name.constData(), ext) : cell.append_child(name.constData());
    };
    switch (entry->kind) {
    case CellTable::Kind::Text: {
        setAttribute(cell, "t", "inlineStr");
        pugi::xml_node t = insertChild("is").append_child(prefixed("t").constData());
        const QString &text = entry->text;
        // The text is known to be non-empty here, so front() and back() are valid. Without
        // xml:space a reader may drop leading or trailing spaces.
        if (text.front().isSpace() || text.back().isSpace() || text.contains(u'\n'))
            t.append_attribute("xml:space") = "preserve";
        t.text().set(text.toUtf8().constData());
        break;
    }
    case CellTable::Kind::Number:
        // Seventeen significant digits let any double read back exactly.
        insertChild("v").text().set(QByteArray::number(entry->number, 'g', 17).constData());
        break;
    case CellTable::Kind::Date: {
        const int style = cell.attribute("s").as_int();
        // The cell's style is swapped for a variant with a date format, so the serial number
        // written below is shown as a date.
        const int dated = m_styles.withDateFormat(style);
        if (dated != style)
            setAttribute(cell, "s", QByteArray::number(dated).constData());
        insertChild("v").text().set(QByteArray::number(CellText::dateToSerial(entry->date), 'g', 17).constData());
        break;
    }
    case CellTable::Kind::Formula:
        // Only the formula is written, with no cached value, and the change is flagged.
        insertChild("f").text().set(entry->formula.toUtf8().constData());
        m_formulasChanged = true;
        break;
    }
}

void XlsxSheet::write(const CellTable &table, int row1, int col1, int row2, int col2)
{
    if (row2 < row1 || col2 < col1)
        return;
    buildIndex();
    // Done in 64 bits so that extreme bounds cannot overflow. Table positions are 1-based and
    // relative to (row1, col1).
    const qint64 rows = qint64(row2) - row1 + 1;
    const qint64 cols = qint64(col2) - col1 + 1;
    // Cells that hold something now: emptied unless the table fills them.
    std::vector<std::pair<int, int>> present;
    // Cells in the range that the table leaves out are collected first and emptied afterwards.
    // They keep their format but lose their content.
    for (const auto &[row, node] : m_rows) {
        if (row < row1 || row > row2)
            continue;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (!XmlPart::isNamed(c, "c"))
                continue;
            int r = row, column = 0;
            parseRef(c.attribute("r").value(), &r, &column);
            if (column >= col1 && column <= col2 && !table.entry(row - row1 + 1, column - col1 + 1))
                present.emplace_back(row, column);
        }
    }
    for (const auto &[row, column] : present)
        writeEntry(cellNode(row, column, false), nullptr);
    table.forEachCell([&](int i, int j, const CellTable::Entry &entry) {
        // Table entries beyond the range are ignored rather than written past it.
        if (i > rows || j > cols)
            return;
        writeEntry(cellNode(row1 + i - 1, col1 + j - 1, true), &entry);
    });
}

void XlsxSheet::setCell(int row, int column, const CellTable::Entry *entry)
{
    if (row < 1 || column < 1 || row > CellAddress::kMaxRows || column > CellAddress::kMaxColumns)
        throw SpreadsheetError(kBadRange);
    const bool empty = !entry || (entry->kind == CellTable::Kind::Text && entry->text.isEmpty());
    // Clearing never creates a cell. Only an existing one is emptied.
    pugi::xml_node cell = cellNode(row, column, !empty);
    if (cell)
        writeEntry(cell, empty ? nullptr : entry, false);
}

SheetExtent XlsxSheet::extent() const
{
    SheetExtent out;
    int row = 0;
    // Counts every cell element, empty or not, using the same numbering rules as read(). It does
    // not need the index, so the XML is left unchanged.
    for (pugi::xml_node r = m_sheetData.first_child(); r; r = r.next_sibling()) {
        if (!XmlPart::isNamed(r, "row"))
            continue;
        const pugi::xml_attribute rowAttr = r.attribute("r");
        row = rowAttr ? rowAttr.as_int() : row + 1;
        int column = 0;
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            if (!XmlPart::isNamed(c, "c"))
                continue;
            int cellRow = row;
            if (!parseRef(c.attribute("r").value(), &cellRow, &column))
                ++column;
            out.rows = qMax(out.rows, row);
            out.columns = qMax(out.columns, column);
        }
    }
    return out;
}

std::vector<int> XlsxSheet::rowsWithCells(int firstRow, int lastRow) const
{
    std::vector<int> rows;
    int row = 0;
    for (pugi::xml_node r = m_sheetData.first_child(); r; r = r.next_sibling()) {
        if (!XmlPart::isNamed(r, "row"))
            continue;
        const pugi::xml_attribute rowAttr = r.attribute("r");
        row = rowAttr ? rowAttr.as_int() : row + 1;
        // A row counts if it holds any cell element, even an empty one.
        if (row >= firstRow && row <= lastRow && XmlPart::child(r, "c"))
            rows.push_back(row);
    }
    return rows;
}

void XlsxSheet::extendRowsLike(int sourceRow, int firstRow, int lastRow)
{
    if (firstRow < 1 || lastRow > CellAddress::kMaxRows)
        throw SpreadsheetError(kBadRange);
    if (lastRow < firstRow)
        return;
    buildIndex();
    const pugi::xml_node source = rowNode(sourceRow, false);
    if (!source)
        return;
    // Only cells that carry a style are copied into the new rows.
    std::vector<std::pair<int, pugi::xml_node>> formats;  // column, source cell
    for (pugi::xml_node c = source.first_child(); c; c = c.next_sibling()) {
        int r = sourceRow, column = 0;
        if (XmlPart::isNamed(c, "c") && parseRef(c.attribute("r").value(), &r, &column) && c.attribute("s"))
            formats.emplace_back(column, c);
    }
    // Each row counts as one unit on top of its cells. For example 100 rows with 5 styled cells
    // give 600.
    if ((qint64(lastRow) - firstRow + 1) * qint64(formats.size() + 1) > kMaxCells)
        throw SpreadsheetError(kBadRange);
    m_modified = true;
    for (int row = firstRow; row <= lastRow; ++row) {
        pugi::xml_node node = rowNode(row, true);
        // Rows that already hold cells are left as they are, including the source row when it lies
        // in the range.
        if (XmlPart::child(node, "c"))
            continue;  // a row of the table's own: its cells keep their formats
        for (const char *name : {"s", "customFormat", "ht", "customHeight"})
            if (const pugi::xml_attribute a = source.attribute(name); a && !node.attribute(name))
                node.append_attribute(name) = a.value();
        for (const auto &[column, from] : formats) {
            // The target row has no cells, and the source cells are in column order, so appending
            // keeps the row ordered.
            pugi::xml_node cell = node.append_child(from.name());
            cell.append_attribute("r") = CellAddress::name(row, column).toUtf8().constData();
            cell.append_attribute("s") = from.attribute("s").value();
        }
    }
}

void XlsxSheet::extendColumnsLike(int sourceColumn, int firstColumn, int lastColumn, int row1, int row2)
{
    if (sourceColumn < 1 || firstColumn < 1 || lastColumn > CellAddress::kMaxColumns || row1 < 1
        || row2 > CellAddress::kMaxRows)
        throw SpreadsheetError(kBadRange);
    if (lastColumn < firstColumn || row2 < row1)
        return;
    if ((qint64(lastColumn) - firstColumn + 1) * (qint64(row2) - row1 + 1) > kMaxCells)
        throw SpreadsheetError(kBadRange);
    buildIndex();
    // Only rows that already exist are extended. A row without a styled source cell is skipped.
    for (auto it = m_rows.lower_bound(row1); it != m_rows.end() && it->first <= row2; ++it) {
        const pugi::xml_node source = cellNode(it->first, sourceColumn, false);
        // A missing node or attribute yields an empty value, so this one test covers both.
        const char *style = source.attribute("s").value();
        if (!source || !*style)
            continue;
        for (int column = firstColumn; column <= lastColumn; ++column) {
            // Cells that already exist keep their own format.
            if (cellNode(it->first, column, false))
                continue;
            pugi::xml_node cell = cellNode(it->first, column, true);
            setAttribute(cell, "s", style);
        }
    }
    // Widths: only when no column of the range has one of its own, so that ranges stay apart.
    pugi::xml_node cols = XmlPart::child(m_worksheet, "cols");
    pugi::xml_node sourceCol, after;
    for (pugi::xml_node col : cols.children()) {
        const int min = col.attribute("min").as_int(), max = col.attribute("max").as_int();
        // Any overlap with an existing width range stops here. Cells created above stay marked as
        // modified.
        if (min <= lastColumn && max >= firstColumn)
            return;
        if (min <= sourceColumn && sourceColumn <= max)
            sourceCol = col;
        if (max < firstColumn)
            after = col;
    }
    if (!sourceCol)
        return;
    // cols ranges are in ascending order, so the copy goes after the last range that ends before
    // the target. It is put first when there is no such range. Source 3..3 copied to 5..7 gives
    // min=5, max=7.
    pugi::xml_node copy = after ? cols.insert_copy_after(sourceCol, after) : cols.prepend_copy(sourceCol);
    copy.attribute("min") = firstColumn;
    copy.attribute("max") = lastColumn;
    m_modified = true;
}

template<typename Fn>
void XlsxSheet::forBlock(int row1, int col1, int row2, int col2, Fn &&fn)
{
    if (row1 < 1 || col1 < 1 || row2 > CellAddress::kMaxRows || col2 > CellAddress::kMaxColumns)
        throw SpreadsheetError(kBadRange);
    if (row2 < row1 || col2 < col1)
        return;
    // The block is capped because every cell in it will be created.
    if ((qint64(row2) - row1 + 1) * (qint64(col2) - col1 + 1) > kMaxCells)
        throw SpreadsheetError(kBadRange);
    buildIndex();
    // Row-major order lets cellNode's hint find each next cell in one step.
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c)
            fn(cellNode(r, c, true));
    m_modified = true;
}

void XlsxSheet::setThinBorders(int row1, int col1, int row2, int col2)
{
    forBlock(row1, col1, row2, col2, [this](pugi::xml_node cell) {
        // Each cell in the block, created here if missing, gets the index of a style that adds
        // thin borders to its current one.
        setAttribute(cell, "s", QByteArray::number(m_styles.withThinBorders(cell.attribute("s").as_int())).constData());
    });
}

void XlsxSheet::setCentred(int row1, int col1, int row2, int col2)
{
    forBlock(row1, col1, row2, col2, [this](pugi::xml_node cell) {
        // As with borders, but the style gains centred alignment.
        setAttribute(cell, "s",
                     QByteArray::number(m_styles.withCentredAlignment(cell.attribute("s").as_int())).constData());
    });
}

void XlsxSheet::insertColumn(int column)
{
    insertColumns(column, 1);
}

void XlsxSheet::insertColumns(int column, int count)
{
    if (column < 1 || column > CellAddress::kMaxColumns || count < 1 || count > CellAddress::kMaxColumns)
        throw SpreadsheetError(kBadRange);
    buildIndex();
    m_modified = true;
    // Cell addresses change below, so the cached cell would point at a stale column.
    m_hint = {};
    auto shiftList = [column, count](pugi::xml_attribute a) {
        if (a)
            a = CellAddress::shiftReferenceList(XmlPart::text(a.value()), column, count).toUtf8().constData();
    };
    auto shiftFormula = [this, column, count](pugi::xml_node f) {
        const QString before = XmlPart::text(f.child_value());
        const QString after = CellAddress::shiftFormulaColumns(before, column, count, m_sheetName);
        if (after != before) {
            f.text().set(after.toUtf8().constData());
            m_formulasChanged = true;
        }
    };

    for (auto &[row, node] : m_rows) {
        // spans is only a hint for readers, and it would be wrong after the shift.
        node.remove_attribute("spans");  // optional, and stale after the shift
        pugi::xml_node leftOfNew;
        std::vector<pugi::xml_node> moved;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (!XmlPart::isNamed(c, "c"))
                continue;
            int r = row, col = 0;
            parseRef(c.attribute("r").value(), &r, &col);
            if (col == column - 1)
                leftOfNew = c;
            // Insert 2 at column 3: D5 becomes F5. Cells pushed past the last column are gathered
            // and removed after the scan, so the sibling walk is not broken.
            if (col >= column) {
                if (col > CellAddress::kMaxColumns - count) {
                    moved.push_back(c);  // pushed off the sheet
                    continue;
                }
                c.attribute("r") = CellAddress::name(row, col + count).toUtf8().constData();
            }
            // Formulas in every cell are shifted, including cells left of the insertion point,
            // because they may refer to moved columns. The ref of a shared formula is shifted as
            // well.
            if (pugi::xml_node f = XmlPart::child(c, "f")) {
                shiftFormula(f);
                shiftList(f.attribute("ref"));
            }
        }
        for (pugi::xml_node c : moved)
            node.remove_child(c);
        // The new cells borrow the format of their left neighbour, as spreadsheet programs do.
        if (leftOfNew && leftOfNew.attribute("s").as_int() > 0) {
            pugi::xml_node previous = leftOfNew;
            for (int i = 0; i < count && column + i <= CellAddress::kMaxColumns; ++i) {
                pugi::xml_node cell = node.insert_child_after(leftOfNew.name(), previous);
                cell.append_attribute("r") = CellAddress::name(row, column + i).toUtf8().constData();
                cell.append_attribute("s") = leftOfNew.attribute("s").value();
                previous = cell;
            }
        }
    }

    // Column formats and widths: a range that covers the insertion point widens by count.
    for (pugi::xml_node col : XmlPart::child(m_worksheet, "cols").children()) {
        // Ranges at or right of the insertion point move. A range ending just left of it also
        // grows. Insert 1 at 3: 2..4 gives 2..5, 1..2 gives 1..3, 5..6 gives 6..7, and 1..1 stays
        // as it is.
        int min = col.attribute("min").as_int();
        int max = col.attribute("max").as_int();
        if (min >= column)
            min += count;
        if (max >= column - 1 && max >= min - count)
            max = qMin(max + count, CellAddress::kMaxColumns);
        min = qMin(min, CellAddress::kMaxColumns);
        col.attribute("min") = min;
        col.attribute("max") = qMax(min, max);
    }

    if (pugi::xml_node dim = XmlPart::child(m_worksheet, "dimension"))
        shiftList(dim.attribute("ref"));
    for (pugi::xml_node m : XmlPart::child(m_worksheet, "mergeCells").children())
        shiftList(m.attribute("ref"));
    for (pugi::xml_node v : XmlPart::child(m_worksheet, "dataValidations").children()) {
        shiftList(v.attribute("sqref"));
        for (pugi::xml_node f : v.children())
            if (XmlPart::isNamed(f, "formula1") || XmlPart::isNamed(f, "formula2"))
                shiftFormula(f);
    }
    for (pugi::xml_node h : XmlPart::child(m_worksheet, "hyperlinks").children())
        shiftList(h.attribute("ref"));
    if (pugi::xml_node af = XmlPart::child(m_worksheet, "autoFilter"))
        shiftList(af.attribute("ref"));
    // A sheet may hold several conditionalFormatting elements, so all children are scanned, not
    // just the first.
    for (pugi::xml_node n = m_worksheet.first_child(); n; n = n.next_sibling()) {
        if (XmlPart::isNamed(n, "conditionalFormatting")) {
            shiftList(n.attribute("sqref"));
            for (pugi::xml_node rule : n.children())
                for (pugi::xml_node f : rule.children())
                    if (XmlPart::isNamed(f, "formula"))
                        shiftFormula(f);
        }
    }
    for (pugi::xml_node view : XmlPart::child(m_worksheet, "sheetViews").children()) {
        for (pugi::xml_node n : view.children()) {
            if (XmlPart::isNamed(n, "selection")) {
                shiftList(n.attribute("activeCell"));
                shiftList(n.attribute("sqref"));
            }
        }
    }
    if (pugi::xml_node breaks = XmlPart::child(m_worksheet, "colBreaks")) {
        // Column breaks at or right of the insertion point move by count.
        for (pugi::xml_node brk : breaks.children())
            if (brk.attribute("id").as_int() >= column)
                brk.attribute("id") = brk.attribute("id").as_int() + count;
    }
}

} // namespace blankomat
