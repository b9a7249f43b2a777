#include "excel/OdsReader.h"

#include "excel/CellAddress.h"
#include "excel/CellText.h"
#include "excel/SpreadsheetError.h"
#include "excel/XlsxSheet.h"
#include "excel/XmlPart.h"
#include "excel/ZipArchive.h"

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

void appendParagraphText(const pugi::xml_node &node, QString &out)
{
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            out += QString::fromUtf8(n.value());
            continue;
        }
        if (n.type() != pugi::node_element)
            continue;
        const char *name = n.name();
        if (std::strcmp(name, "text:s") == 0)
            out += QString(qMax(1, n.attribute("text:c").as_int(1)), u' ');
        else if (std::strcmp(name, "text:tab") == 0)
            out += u'\t';
        else if (std::strcmp(name, "text:line-break") == 0)
            out += u'\n';
        else if (std::strcmp(name, "office:annotation") == 0 || std::strcmp(name, "text:note") == 0)
            continue;
        else
            appendParagraphText(n, out);
    }
}

// number receives the value of a numeric cell and NaN for every other cell.
QString cellText(const pugi::xml_node &cell, CellText::Formatter &format, double *number)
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
        appendParagraphText(p, text);
    }
    return text;
}

struct TableWalker
{
    CellTable table;
    int row = 0;  // the last row read
    int lastRow = 0, lastColumn = 0;
    qint64 cells = 0;
    QString displayName;
    CellText::Formatter format;

    void rows(const pugi::xml_node &parent)
    {
        for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
            const char *name = n.name();
            if (std::strcmp(name, "table:table-row") == 0)
                readRow(n);
            else if (std::strcmp(name, "table:table-header-rows") == 0 || std::strcmp(name, "table:table-rows") == 0
                     || std::strcmp(name, "table:table-row-group") == 0)
                rows(n);
        }
    }

    void readRow(const pugi::xml_node &rowNode)
    {
        const qint64 repeat = qMax<qint64>(1, rowNode.attribute("table:number-rows-repeated").as_llong(1));
        if (row + repeat > qint64(CellAddress::kMaxRows) * 4)
            throw SpreadsheetError(kTooLarge.arg(displayName));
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
            if (column + span > qint64(CellAddress::kMaxColumns) * 4)
                throw SpreadsheetError(kTooLarge.arg(displayName));
            double number = 0;
            const QString text = cellText(c, format, &number);
            if (!text.isEmpty()) {
                if (column + span > CellAddress::kMaxColumns)
                    throw SpreadsheetError(kTooLarge.arg(displayName));
                for (qint64 k = 1; k <= span; ++k)
                    values.push_back({column + int(k), text, number});
            }
            column += int(span);
        }
        if (!values.empty()) {
            if (row + repeat > CellAddress::kMaxRows)
                throw SpreadsheetError(kTooLarge.arg(displayName));
            cells += qint64(values.size()) * repeat;
            if (cells > XlsxSheet::kMaxCells)
                throw SpreadsheetError(kTooLarge.arg(displayName));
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
        row += int(repeat);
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

    pugi::xml_document doc;
    XmlPart::parse(doc, zip.read(QStringLiteral("content.xml")), displayName);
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

    TableWalker walker;
    walker.displayName = displayName;
    walker.rows(chosen);
    walker.table.resize(qMax(1, walker.lastRow), qMax(1, walker.lastColumn));
    return std::move(walker.table);
}

} // namespace blankomat::OdsReader
