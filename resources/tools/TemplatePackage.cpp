/*
 * Assembles an .xltx package in memory: each private generator writes one XML part through the
 * shared xml() wrapper, and build() collects those parts with the caller's own worksheet bytes
 * into path/bytes pairs for ZipArchive::write. The cell, pane, column and page helpers are for the
 * caller writing that worksheet with the same QXmlStreamWriter. Each helper writes only its own
 * elements, so the caller must call them in the order the SpreadsheetML sheet schema requires.
 * Three things must stay in agreement: the part paths in build(), the Override entries in
 * contentTypes() and the relationship targets. Renaming a part means changing all three.
 */
#include "TemplatePackage.h"

#include "excel/CellAddress.h"
#include "excel/ZipArchive.h"

#include <utility>

namespace blankomat::TemplatePackage {

namespace {

// kMain is the default namespace of the workbook and styles parts. kRelNs is bound to the prefix
// "r" for the sheet's r:id. kPkgRelNs is the default namespace of every .rels part.
const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPkgRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

// The two Defaults type every .rels and every other .xml by extension. The Overrides then give
// each part its exact type. The workbook gets the template main type, which makes the package a
// template rather than a plain workbook. A new part path needs its own Override here, or it gets
// only the generic application/xml type.
QByteArray contentTypes()
{
    return xml([](QXmlStreamWriter &w) {
        w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        w.writeStartElement(QStringLiteral("Types"));
        auto def = [&](const char *ext, const char *type) {
            w.writeEmptyElement(QStringLiteral("Default"));
            w.writeAttribute(QStringLiteral("Extension"), QLatin1String(ext));
            w.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
        };
        auto over = [&](const char *part, const char *type) {
            w.writeEmptyElement(QStringLiteral("Override"));
            w.writeAttribute(QStringLiteral("PartName"), QLatin1String(part));
            w.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
        };
        def("rels", "application/vnd.openxmlformats-package.relationships+xml");
        def("xml", "application/xml");
        over("/xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml");
        over("/xl/worksheets/sheet1.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
        over("/xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
        over("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
        over("/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
        w.writeEndElement();
    });
}

// Ids are assigned rId1, rId2, … in vector order, so the order of the pairs is part of the
// contract. workbook() refers to its sheet as rId1, which holds only while the worksheet stays the
// first entry of the workbook relationships in build().
QByteArray relationships(const std::vector<std::pair<QString, QString>> &typeAndTarget)
{
    return xml([&](QXmlStreamWriter &w) {
        w.writeDefaultNamespace(kPkgRelNs);
        w.writeStartElement(QStringLiteral("Relationships"));
        int id = 1;
        for (const auto &[type, target] : typeAndTarget) {
            w.writeEmptyElement(QStringLiteral("Relationship"));
            w.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(id++));
            w.writeAttribute(QStringLiteral("Type"), type);
            w.writeAttribute(QStringLiteral("Target"), target);
        }
        w.writeEndElement();
    });
}

// The cp and dc prefixes are declared before the root element so the writer uses them for the root
// and its children. The title comes from SheetInfo; the creator is fixed.
QByteArray coreProperties(const QString &title)
{
    return xml([&title](QXmlStreamWriter &w) {
        w.writeNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties"), QStringLiteral("cp"));
        w.writeNamespace(QStringLiteral("http://purl.org/dc/elements/1.1/"), QStringLiteral("dc"));
        w.writeStartElement(QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties"),
                            QStringLiteral("coreProperties"));
        w.writeTextElement(QStringLiteral("http://purl.org/dc/elements/1.1/"), QStringLiteral("title"), title);
        w.writeTextElement(QStringLiteral("http://purl.org/dc/elements/1.1/"), QStringLiteral("creator"),
                           QStringLiteral("Blankomat"));
        w.writeEndElement();
    });
}

// The extended properties carry only the application name.
QByteArray appProperties()
{
    return xml([](QXmlStreamWriter &w) {
        w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"));
        w.writeStartElement(QStringLiteral("Properties"));
        w.writeTextElement(QStringLiteral("Application"), QStringLiteral("Blankomat"));
        w.writeEndElement();
    });
}

// Writes a workbook with exactly one sheet, whose sheetId is 1 and whose r:id is rId1. The print
// titles are a defined name scoped by localSheetId 0 to that first sheet.
QByteArray workbook(const SheetInfo &info)
{
    return xml([&info](QXmlStreamWriter &w) {
        w.writeDefaultNamespace(kMain);
        w.writeNamespace(kRelNs, QStringLiteral("r"));
        w.writeStartElement(QStringLiteral("workbook"));
        w.writeEmptyElement(QStringLiteral("workbookPr"));
        w.writeStartElement(QStringLiteral("bookViews"));
        w.writeEmptyElement(QStringLiteral("workbookView"));
        w.writeAttribute(QStringLiteral("activeTab"), QStringLiteral("0"));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("sheets"));
        w.writeEmptyElement(QStringLiteral("sheet"));
        w.writeAttribute(QStringLiteral("name"), info.sheetName);
        w.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
        w.writeAttribute(kRelNs, QStringLiteral("id"), QStringLiteral("rId1"));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("definedNames"));
        // The header rows repeat on every printed page.
        w.writeStartElement(QStringLiteral("definedName"));
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("_xlnm.Print_Titles"));
        w.writeAttribute(QStringLiteral("localSheetId"), QStringLiteral("0"));
        // For example, sheetName "Ведомость" with headerRows 2 gives 'Ведомость'!$1:$2, the rows
        // from 1 through 2.
        w.writeCharacters(QStringLiteral("'%1'!$1:$%2").arg(info.sheetName).arg(info.headerRows));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEmptyElement(QStringLiteral("calcPr"));
        w.writeAttribute(QStringLiteral("calcId"), QStringLiteral("191029"));
        w.writeEndElement();
    });
}

// The numeric ids in each Format are positions in the lists written here. font is an index into
// styles.fonts. fill is 0 for none, 1 for gray125, and k+2 for solidFills[k]. border is 0 for none
// or 1 for thin. A cell's s attribute and a column's style index styles.formats, so formats[0] is
// what unstyled cells get. Every font is 11 pt Calibri; only bold, italic and colour vary.
QByteArray stylesPart(const Styles &styles)
{
    return xml([&styles](QXmlStreamWriter &w) {
        w.writeDefaultNamespace(kMain);
        w.writeStartElement(QStringLiteral("styleSheet"));
        w.writeStartElement(QStringLiteral("fonts"));
        w.writeAttribute(QStringLiteral("count"), QString::number(styles.fonts.size()));
        for (const Font &f : styles.fonts) {
            w.writeStartElement(QStringLiteral("font"));
            if (f.bold)
                w.writeEmptyElement(QStringLiteral("b"));
            if (f.italic)
                w.writeEmptyElement(QStringLiteral("i"));
            w.writeEmptyElement(QStringLiteral("sz"));
            w.writeAttribute(QStringLiteral("val"), QStringLiteral("11"));
            if (f.rgb) {
                w.writeEmptyElement(QStringLiteral("color"));
                w.writeAttribute(QStringLiteral("rgb"), QLatin1String(f.rgb));
            }
            w.writeEmptyElement(QStringLiteral("name"));
            w.writeAttribute(QStringLiteral("val"), QStringLiteral("Calibri"));
            w.writeEmptyElement(QStringLiteral("family"));
            w.writeAttribute(QStringLiteral("val"), QStringLiteral("2"));
            w.writeEndElement();
        }
        w.writeEndElement();

        w.writeStartElement(QStringLiteral("fills"));
        // The count includes the two fixed fills written ahead of the solid ones.
        w.writeAttribute(QStringLiteral("count"), QString::number(2 + styles.solidFills.size()));
        auto fill = [&](const char *pattern, const char *rgb) {
            w.writeStartElement(QStringLiteral("fill"));
            w.writeStartElement(QStringLiteral("patternFill"));
            w.writeAttribute(QStringLiteral("patternType"), QLatin1String(pattern));
            if (rgb) {
                w.writeEmptyElement(QStringLiteral("fgColor"));
                w.writeAttribute(QStringLiteral("rgb"), QLatin1String(rgb));
                w.writeEmptyElement(QStringLiteral("bgColor"));
                w.writeAttribute(QStringLiteral("indexed"), QStringLiteral("64"));
            }
            w.writeEndElement();
            w.writeEndElement();
        };
        // These two come first so fill ids 0 and 1 match the numbering Format documents; the solid
        // fills start at id 2.
        fill("none", nullptr);
        fill("gray125", nullptr);
        for (const char *rgb : styles.solidFills)
            fill("solid", rgb);
        w.writeEndElement();

        w.writeStartElement(QStringLiteral("borders"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
        // false then true produces border id 0, with empty sides, and border id 1, with thin sides
        // in indexed colour 64.
        for (bool thin : {false, true}) {
            w.writeStartElement(QStringLiteral("border"));
            for (const char *side : {"left", "right", "top", "bottom"}) {
                w.writeStartElement(QLatin1String(side));
                if (thin) {
                    w.writeAttribute(QStringLiteral("style"), QStringLiteral("thin"));
                    w.writeEmptyElement(QStringLiteral("color"));
                    w.writeAttribute(QStringLiteral("indexed"), QStringLiteral("64"));
                }
                w.writeEndElement();
            }
            w.writeEmptyElement(QStringLiteral("diagonal"));
            w.writeEndElement();
        }
        w.writeEndElement();

        // The single master style: each cellXfs entry points to it with xfId 0, and so does the
        // Normal cell style below.
        w.writeStartElement(QStringLiteral("cellStyleXfs"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        w.writeEmptyElement(QStringLiteral("xf"));
        for (const char *a : {"numFmtId", "fontId", "fillId", "borderId"})
            w.writeAttribute(QLatin1String(a), QStringLiteral("0"));
        w.writeEndElement();

        w.writeStartElement(QStringLiteral("cellXfs"));
        w.writeAttribute(QStringLiteral("count"), QString::number(styles.formats.size()));
        for (const Format &x : styles.formats) {
            w.writeStartElement(QStringLiteral("xf"));
            w.writeAttribute(QStringLiteral("numFmtId"), QString::number(x.numFmt));
            w.writeAttribute(QStringLiteral("fontId"), QString::number(x.font));
            w.writeAttribute(QStringLiteral("fillId"), QString::number(x.fill));
            w.writeAttribute(QStringLiteral("borderId"), QString::number(x.border));
            w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
            // An apply flag is written only for a nonzero id, so id 0 of any list counts as "not
            // applied". For example, {0, 1, 2, 1, "center", true} gets applyFont, applyFill and
            // applyBorder, plus an alignment with horizontal and vertical center and wrapText.
            if (x.numFmt)
                w.writeAttribute(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
            if (x.font)
                w.writeAttribute(QStringLiteral("applyFont"), QStringLiteral("1"));
            if (x.fill)
                w.writeAttribute(QStringLiteral("applyFill"), QStringLiteral("1"));
            if (x.border)
                w.writeAttribute(QStringLiteral("applyBorder"), QStringLiteral("1"));
            // The alignment element is emitted only when horizontal or wrap is set, and vertical
            // center always comes with it. A format with neither keeps the application's default
            // vertical alignment.
            if (x.horizontal || x.wrap) {
                w.writeAttribute(QStringLiteral("applyAlignment"), QStringLiteral("1"));
                w.writeEmptyElement(QStringLiteral("alignment"));
                if (x.horizontal)
                    w.writeAttribute(QStringLiteral("horizontal"), QLatin1String(x.horizontal));
                w.writeAttribute(QStringLiteral("vertical"), QStringLiteral("center"));
                if (x.wrap)
                    w.writeAttribute(QStringLiteral("wrapText"), QStringLiteral("1"));
            }
            w.writeEndElement();
        }
        w.writeEndElement();

        w.writeStartElement(QStringLiteral("cellStyles"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        w.writeEmptyElement(QStringLiteral("cellStyle"));
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("Normal"));
        w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("builtinId"), QStringLiteral("0"));
        w.writeEndElement();
        w.writeEndElement();
    });
}

} // namespace

// Writes an XML 1.0 declaration with standalone="yes", runs body on the writer, then lets
// writeEndDocument close whatever elements body left open.
QByteArray xml(const std::function<void(QXmlStreamWriter &)> &body)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    body(w);
    w.writeEndDocument();
    return out;
}

// The text is stored in the cell itself as an inline string, which is why the package needs no
// shared strings part.
void inlineCell(QXmlStreamWriter &w, int row, int column, int style, const QString &text)
{
    w.writeStartElement(QStringLiteral("c"));
    w.writeAttribute(QStringLiteral("r"), CellAddress::name(row, column));
    w.writeAttribute(QStringLiteral("s"), QString::number(style));
    w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
    w.writeStartElement(QStringLiteral("is"));
    w.writeTextElement(QStringLiteral("t"), text);
    w.writeEndElement();
    w.writeEndElement();
}

// Only r and s are written: no type and no value, so the cell carries nothing but its format.
void emptyCell(QXmlStreamWriter &w, int row, int column, int style)
{
    w.writeEmptyElement(QStringLiteral("c"));
    w.writeAttribute(QStringLiteral("r"), CellAddress::name(row, column));
    w.writeAttribute(QStringLiteral("s"), QString::number(style));
}

// Writes the whole sheetViews element, so call it once, ahead of the column formats and sheet
// data. Example: headerRows 2 and frozenColumns 1 give ySplit 2, xSplit 1, a top-left cell at row
// 3 column 2, active pane bottomRight, and the selection at row 3 column 1. With frozenColumns 0
// no xSplit is written and the pane is bottomLeft, because a horizontal split alone has no
// right-hand pane.
void frozenPane(QXmlStreamWriter &w, int headerRows, int frozenColumns)
{
    const QString topLeft = CellAddress::name(headerRows + 1, frozenColumns + 1);
    const QString firstData = CellAddress::name(headerRows + 1, 1);
    w.writeStartElement(QStringLiteral("sheetViews"));
    w.writeStartElement(QStringLiteral("sheetView"));
    w.writeAttribute(QStringLiteral("tabSelected"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("workbookViewId"), QStringLiteral("0"));
    w.writeEmptyElement(QStringLiteral("pane"));
    if (frozenColumns > 0)
        w.writeAttribute(QStringLiteral("xSplit"), QString::number(frozenColumns));
    w.writeAttribute(QStringLiteral("ySplit"), QString::number(headerRows));
    w.writeAttribute(QStringLiteral("topLeftCell"), topLeft);
    const QString pane = frozenColumns > 0 ? QStringLiteral("bottomRight") : QStringLiteral("bottomLeft");
    w.writeAttribute(QStringLiteral("activePane"), pane);
    w.writeAttribute(QStringLiteral("state"), QStringLiteral("frozen"));
    w.writeEmptyElement(QStringLiteral("selection"));
    w.writeAttribute(QStringLiteral("pane"), pane);
    w.writeAttribute(QStringLiteral("activeCell"), firstData);
    w.writeAttribute(QStringLiteral("sqref"), firstData);
    w.writeEndElement();
    w.writeEndElement();
}

// Entry i describes column i+1 alone (min equals max), so the list covers consecutive columns from
// the first. Any column past the end keeps the sheet's defaults. customWidth marks each width as
// set explicitly.
void columnFormats(QXmlStreamWriter &w, const std::vector<std::pair<double, int>> &widthAndStyle)
{
    w.writeStartElement(QStringLiteral("cols"));
    for (int i = 0; i < int(widthAndStyle.size()); ++i) {
        w.writeEmptyElement(QStringLiteral("col"));
        w.writeAttribute(QStringLiteral("min"), QString::number(i + 1));
        w.writeAttribute(QStringLiteral("max"), QString::number(i + 1));
        w.writeAttribute(QStringLiteral("width"), QString::number(widthAndStyle[size_t(i)].first));
        w.writeAttribute(QStringLiteral("style"), QString::number(widthAndStyle[size_t(i)].second));
        w.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
    }
    w.writeEndElement();
}

// Margins are in inches, as SpreadsheetML measures them. paperSize 9 is A4 in SpreadsheetML's
// paper numbering. fitToHeight 0 puts no limit on the number of pages down. Both elements belong
// after the sheet data, so call this near the end of the worksheet.
void pageSetup(QXmlStreamWriter &w)
{
    w.writeEmptyElement(QStringLiteral("pageMargins"));
    for (const auto &[name, value] : {std::pair{"left", "0.4"}, {"right", "0.4"}, {"top", "0.6"},
                                      {"bottom", "0.6"}, {"header", "0.3"}, {"footer", "0.3"}})
        w.writeAttribute(QLatin1String(name), QLatin1String(value));
    w.writeEmptyElement(QStringLiteral("pageSetup"));
    w.writeAttribute(QStringLiteral("paperSize"), QStringLiteral("9"));
    w.writeAttribute(QStringLiteral("orientation"), QStringLiteral("landscape"));
    w.writeAttribute(QStringLiteral("fitToHeight"), QStringLiteral("0"));
}

// The package relationships give rId1 to the workbook, rId2 to the core properties and rId3 to the
// app properties. In the workbook relationships the worksheet must stay first so it gets the rId1
// that workbook() writes. The worksheet bytes go into the package exactly as the caller built
// them.
QByteArray build(const SheetInfo &info, const Styles &styles, const QByteArray &worksheet)
{
    const QString rel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    std::vector<std::pair<QString, QByteArray>> parts;
    parts.emplace_back(QStringLiteral("[Content_Types].xml"), contentTypes());
    parts.emplace_back(QStringLiteral("_rels/.rels"),
                       relationships({{rel + QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml")},
                                      {QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
                                       QStringLiteral("docProps/core.xml")},
                                      {rel + QStringLiteral("extended-properties"), QStringLiteral("docProps/app.xml")}}));
    parts.emplace_back(QStringLiteral("docProps/core.xml"), coreProperties(info.title));
    parts.emplace_back(QStringLiteral("docProps/app.xml"), appProperties());
    parts.emplace_back(QStringLiteral("xl/workbook.xml"), workbook(info));
    parts.emplace_back(QStringLiteral("xl/_rels/workbook.xml.rels"),
                       relationships({{rel + QStringLiteral("worksheet"), QStringLiteral("worksheets/sheet1.xml")},
                                      {rel + QStringLiteral("styles"), QStringLiteral("styles.xml")}}));
    parts.emplace_back(QStringLiteral("xl/styles.xml"), stylesPart(styles));
    parts.emplace_back(QStringLiteral("xl/worksheets/sheet1.xml"), worksheet);
    return ZipArchive::write(parts);
}

} // namespace blankomat::TemplatePackage
