#include "excel/OdsReader.h"

#include "excel/CellAddress.h"
#include "excel/CellText.h"
#include "excel/SpreadsheetError.h"
#include "excel/XlsxSheet.h"
#include "excel/XmlPart.h"
#include "excel/ZipArchive.h"
#include "util/ReadLimits.h"

#include <cmath>
#include <cstring>

namespace blankomat::OdsReader {

using namespace SpreadsheetMessages;

namespace {

QString activeTableName(const ZipArchive &zip, const QString &displayName)
{
    if (!zip.contains(QStringLiteral("settings.xml")))
        return {};
    pugi::xml_document doc;
    XmlPart::parse(doc, zip.read(QStringLiteral("settings.xml")), displayName);
    const pugi::xml_node item = doc.find_node([](const pugi::xml_node &n) {
        return std::strcmp(n.name(), "config:config-item") == 0
               && std::strcmp(n.attribute("config:name").value(), "ActiveTable") == 0;
    });
    return item ? XmlPart::text(item.child_value()) : QString();
}

// The node after n in document order within root's subtree, skipping n's own children when
// descend is false. Walking by the tree's own links needs no stack, however deep a file nests
// its elements.
pugi::xml_node nextInSubtree(pugi::xml_node n, const pugi::xml_node &root, bool descend)
{
    if (descend && n.first_child())
        return n.first_child();
    while (n && n != root) {
        if (n.next_sibling())
            return n.next_sibling();
        n = n.parent();
    }
    return {};
}

// The texts of the cells of one table. Blanks written as <text:s text:c="n"/> are capped: a
// cell holds at most ReadLimits::kMaxCellTextLength characters from them, a file at most
// ReadLimits::kMaxExpandedSpaces. A run of text longer than that limit refuses the file.
class ParagraphText
{
public:
    explicit ParagraphText(const QString &displayName) : m_displayName(displayName) {}

    void append(const pugi::xml_node &paragraph, QString &out)
    {
        for (pugi::xml_node n = paragraph.first_child(); n;) {
            bool descend = false;
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
                // A text longer than a cell can hold is no grade sheet's (and would cost the
                // window seconds at every redraw of the name).
                const QString piece = QString::fromUtf8(n.value());
                if (piece.size() > ReadLimits::kMaxCellTextLength)
                    throw SpreadsheetError(kTooLarge.arg(m_displayName));
                out += piece;
            } else if (n.type() == pugi::node_element) {
                const char *name = n.name();
                if (std::strcmp(name, "text:s") == 0)
                    appendSpaces(n.attribute("text:c").as_llong(1), out);
                else if (std::strcmp(name, "text:tab") == 0)
                    out += u'\t';
                else if (std::strcmp(name, "text:line-break") == 0)
                    out += u'\n';
                else
                    descend = std::strcmp(name, "office:annotation") != 0 && std::strcmp(name, "text:note") != 0;
            }
            n = nextInSubtree(n, paragraph, descend);
        }
    }

private:
    void appendSpaces(qint64 count, QString &out)
    {
        const qint64 room = qMax<qint64>(0, ReadLimits::kMaxCellTextLength - out.size());
        count = qBound<qint64>(1, count, qMax<qint64>(1, room));
        m_spaces += count;
        if (m_spaces > ReadLimits::kMaxExpandedSpaces)
            throw SpreadsheetError(kTooLarge.arg(m_displayName));
        out += QString(qsizetype(count), u' ');
    }

    QString m_displayName;
    qint64 m_spaces = 0;
};

// number receives the value of a numeric cell and NaN for every other cell.
QString cellText(const pugi::xml_node &cell, CellText::Formatter &format, ParagraphText &paragraphs,
                 double *number)
{
    *number = std::nan("");
    const char *type = cell.attribute("office:value-type").value();
    if (std::strcmp(type, "float") == 0 || std::strcmp(type, "percentage") == 0
        || std::strcmp(type, "currency") == 0) {
        *number = cell.attribute("office:value").as_double();
        return format.number(*number);
    }
    if (std::strcmp(type, "date") == 0)
        return CellText::isoDateTime(XmlPart::text(cell.attribute("office:date-value").value()));
    if (std::strcmp(type, "time") == 0)
        return CellText::isoDuration(XmlPart::text(cell.attribute("office:time-value").value()));
    if (std::strcmp(type, "boolean") == 0)
        return format.boolean(std::strcmp(cell.attribute("office:boolean-value").value(), "true") == 0);
    if (const pugi::xml_attribute sv = cell.attribute("office:string-value"))
        return XmlPart::text(sv.value());
    QString text;
    bool first = true;
    for (pugi::xml_node p = cell.first_child(); p; p = p.next_sibling()) {
        if (std::strcmp(p.name(), "text:p") != 0 && std::strcmp(p.name(), "text:h") != 0)
            continue;
        if (!first)
            text += u'\n';
        first = false;
        paragraphs.append(p, text);
    }
    return text;
}

struct TableWalker
{
    explicit TableWalker(const QString &name) : displayName(name), paragraphs(name) {}

    CellTable table;
    qint64 row = 0;  // the last row read
    int lastRow = 0, lastColumn = 0;
    qint64 cells = 0;
    QString displayName;
    CellText::Formatter format;
    ParagraphText paragraphs;

    static bool holdsRows(const char *name)
    {
        return std::strcmp(name, "table:table-header-rows") == 0 || std::strcmp(name, "table:table-rows") == 0
               || std::strcmp(name, "table:table-row-group") == 0;
    }

    // The rows of the table in document order, inside row groups however deeply they nest.
    void rows(const pugi::xml_node &table)
    {
        for (pugi::xml_node n = table.first_child(); n;) {
            const char *name = n.name();
            const bool group = holdsRows(name);
            if (std::strcmp(name, "table:table-row") == 0)
                readRow(n);
            n = nextInSubtree(n, table, group);
        }
    }

    void tooLarge() const { throw SpreadsheetError(kTooLarge.arg(displayName)); }

    void readRow(const pugi::xml_node &rowNode)
    {
        // Counts are compared against the room left, never added first: a repeat near the
        // largest 64-bit number must not wrap around past a check.
        const qint64 repeat = qMax<qint64>(1, rowNode.attribute("table:number-rows-repeated").as_llong(1));
        if (repeat > ReadLimits::kMaxOdsRepeatedRows - row)
            tooLarge();
        struct Value
        {
            int column;
            QString text;
            double number;  // NaN unless the cell holds a number
        };
        std::vector<Value> values;
        int column = 0;
        for (pugi::xml_node c = rowNode.first_child(); c; c = c.next_sibling()) {
            const char *name = c.name();
            if (std::strcmp(name, "table:table-cell") != 0 && std::strcmp(name, "table:covered-table-cell") != 0)
                continue;
            const qint64 span = qMax<qint64>(1, c.attribute("table:number-columns-repeated").as_llong(1));
            if (span > ReadLimits::kMaxOdsRepeatedColumns - column)
                tooLarge();
            double number = 0;
            const QString text = cellText(c, format, paragraphs, &number);
            if (!text.isEmpty()) {
                if (span > CellAddress::kMaxColumns - column)
                    tooLarge();
                for (qint64 k = 1; k <= span; ++k)
                    values.push_back({column + int(k), text, number});
            }
            column += int(span);
        }
        if (!values.empty()) {
            if (repeat > CellAddress::kMaxRows - row)
                tooLarge();
            // Both factors are bounded now (columns and rows of a sheet): no overflow.
            cells += qint64(values.size()) * repeat;
            if (cells > ReadLimits::kMaxCells)
                throw SpreadsheetError(kTooManyCells.arg(displayName, limitText(ReadLimits::kMaxCells)));
            for (qint64 k = 1; k <= repeat; ++k)
                for (const Value &value : values) {
                    if (std::isnan(value.number))
                        table.setText(row + int(k), value.column, value.text);
                    else
                        table.setReadNumber(row + int(k), value.column, value.number, value.text);
                    lastColumn = qMax(lastColumn, value.column);
                }
            lastRow = int(row + repeat);
        }
        row += repeat;
    }
};

} // namespace

CellTable read(const QByteArray &bytes, const QString &displayName)
{
    ZipArchive zip(bytes, displayName);
    if (!zip.contains(QStringLiteral("content.xml"))) {
        if (zip.contains(QStringLiteral("META-INF/manifest.xml")) && zip.contains(QStringLiteral("encrypted-package")))
            throw SpreadsheetError(kPassword.arg(displayName));
        throw SpreadsheetError(kNotWorkbook.arg(displayName));
    }
    // An encrypted package keeps content.xml but lists its encryption in the manifest.
    if (zip.contains(QStringLiteral("META-INF/manifest.xml"))
        && zip.read(QStringLiteral("META-INF/manifest.xml")).contains("encryption-data"))
        throw SpreadsheetError(kPassword.arg(displayName));

    // Parsed in place: the tree's texts point into these bytes, which are not copied again.
    QByteArray content = zip.read(QStringLiteral("content.xml"));
    pugi::xml_document doc;
    XmlPart::parseInPlace(doc, content, displayName);
    const pugi::xml_node spreadsheet = doc.child("office:document-content").child("office:body").child("office:spreadsheet");
    if (!spreadsheet)
        throw SpreadsheetError(kNotWorkbook.arg(displayName));

    const QString active = activeTableName(zip, displayName);
    pugi::xml_node chosen;
    for (pugi::xml_node t = spreadsheet.child("table:table"); t; t = t.next_sibling("table:table")) {
        if (!chosen)
            chosen = t;
        if (!active.isEmpty() && XmlPart::text(t.attribute("table:name").value()) == active) {
            chosen = t;
            break;
        }
    }
    if (!chosen)
        throw SpreadsheetError(kMissingSheet.arg(displayName));

    TableWalker walker(displayName);
    walker.rows(chosen);
    walker.table.resize(qMax(1, walker.lastRow), qMax(1, walker.lastColumn));
    return std::move(walker.table);
}

} // namespace blankomat::OdsReader
