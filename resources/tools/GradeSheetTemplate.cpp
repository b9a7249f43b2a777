#include "GradeSheetTemplate.h"

#include "excel/CellAddress.h"
#include "excel/ZipArchive.h"

#include <QXmlStreamWriter>

#include <functional>

#include <utility>
#include <vector>

namespace blankomat {

namespace {

const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPkgRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

// Cell formats of styles.xml, by index in cellXfs.
enum Style {
    sDefault = 0,
    sMarker,      // A1, B1: grey italic text
    sNote,        // the hint in C1
    sHeader,      // row 2: bold, wrapped, centred, framed
    sStar,        // the "*" columns
    sText,        // text format, so leading zeros survive
    sDate,        // the birth date
    sMark,        // marks: centred
    sTopicText,   // project topics: wrapped text
};

QByteArray xml(const std::function<void(QXmlStreamWriter &)> &body)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    body(w);
    w.writeEndDocument();
    return out;
}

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

QByteArray coreProperties()
{
    return xml([](QXmlStreamWriter &w) {
        w.writeNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties"), QStringLiteral("cp"));
        w.writeNamespace(QStringLiteral("http://purl.org/dc/elements/1.1/"), QStringLiteral("dc"));
        w.writeStartElement(QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties"),
                            QStringLiteral("coreProperties"));
        w.writeTextElement(QStringLiteral("http://purl.org/dc/elements/1.1/"), QStringLiteral("title"),
                           QStringLiteral("Оценочная ведомость"));
        w.writeTextElement(QStringLiteral("http://purl.org/dc/elements/1.1/"), QStringLiteral("creator"),
                           QStringLiteral("Blankomat"));
        w.writeEndElement();
    });
}

QByteArray appProperties()
{
    return xml([](QXmlStreamWriter &w) {
        w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"));
        w.writeStartElement(QStringLiteral("Properties"));
        w.writeTextElement(QStringLiteral("Application"), QStringLiteral("Blankomat"));
        w.writeEndElement();
    });
}

QByteArray workbook()
{
    return xml([](QXmlStreamWriter &w) {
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
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("Оценочная ведомость"));
        w.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
        w.writeAttribute(kRelNs, QStringLiteral("id"), QStringLiteral("rId1"));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("definedNames"));
        // Rows 1 and 2 repeat on every printed page.
        w.writeStartElement(QStringLiteral("definedName"));
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("_xlnm.Print_Titles"));
        w.writeAttribute(QStringLiteral("localSheetId"), QStringLiteral("0"));
        w.writeCharacters(QStringLiteral("'Оценочная ведомость'!$1:$2"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEmptyElement(QStringLiteral("calcPr"));
        w.writeAttribute(QStringLiteral("calcId"), QStringLiteral("191029"));
        w.writeEndElement();
    });
}

QByteArray styles()
{
    return xml([](QXmlStreamWriter &w) {
        w.writeDefaultNamespace(kMain);
        w.writeStartElement(QStringLiteral("styleSheet"));
        auto font = [&](bool bold, bool italic, const char *rgb) {
            w.writeStartElement(QStringLiteral("font"));
            if (bold)
                w.writeEmptyElement(QStringLiteral("b"));
            if (italic)
                w.writeEmptyElement(QStringLiteral("i"));
            w.writeEmptyElement(QStringLiteral("sz"));
            w.writeAttribute(QStringLiteral("val"), QStringLiteral("11"));
            if (rgb) {
                w.writeEmptyElement(QStringLiteral("color"));
                w.writeAttribute(QStringLiteral("rgb"), QLatin1String(rgb));
            }
            w.writeEmptyElement(QStringLiteral("name"));
            w.writeAttribute(QStringLiteral("val"), QStringLiteral("Calibri"));
            w.writeEmptyElement(QStringLiteral("family"));
            w.writeAttribute(QStringLiteral("val"), QStringLiteral("2"));
            w.writeEndElement();
        };
        w.writeStartElement(QStringLiteral("fonts"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("4"));
        font(false, false, nullptr);        // 0
        font(true, false, nullptr);         // 1 header
        font(false, true, "FF808080");      // 2 marker
        font(false, true, "FF1F4E79");      // 3 note
        w.writeEndElement();

        w.writeStartElement(QStringLiteral("fills"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("4"));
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
        fill("none", nullptr);
        fill("gray125", nullptr);
        fill("solid", "FFDDEBF7");  // 2 header
        fill("solid", "FFD9D9D9");  // 3 "*" columns
        w.writeEndElement();

        w.writeStartElement(QStringLiteral("borders"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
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

        w.writeStartElement(QStringLiteral("cellStyleXfs"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        w.writeEmptyElement(QStringLiteral("xf"));
        for (const char *a : {"numFmtId", "fontId", "fillId", "borderId"})
            w.writeAttribute(QLatin1String(a), QStringLiteral("0"));
        w.writeEndElement();

        struct Xf
        {
            int numFmt, font, fill, border;
            const char *horizontal;
            bool wrap;
        };
        const Xf xfs[] = {
            {0, 0, 0, 0, nullptr, false},      // sDefault
            {49, 2, 0, 0, nullptr, false},     // sMarker (text: the version stays "3.4", not 3,4)
            {0, 3, 0, 0, nullptr, false},      // sNote
            {49, 1, 2, 1, "center", true},     // sHeader
            {49, 0, 3, 0, "center", false},    // sStar
            {49, 0, 0, 0, nullptr, false},     // sText
            {14, 0, 0, 0, "center", false},    // sDate
            {49, 0, 0, 0, "center", false},    // sMark
            {49, 0, 0, 0, nullptr, true},      // sTopicText
        };
        w.writeStartElement(QStringLiteral("cellXfs"));
        w.writeAttribute(QStringLiteral("count"), QString::number(std::size(xfs)));
        for (const Xf &x : xfs) {
            w.writeStartElement(QStringLiteral("xf"));
            w.writeAttribute(QStringLiteral("numFmtId"), QString::number(x.numFmt));
            w.writeAttribute(QStringLiteral("fontId"), QString::number(x.font));
            w.writeAttribute(QStringLiteral("fillId"), QString::number(x.fill));
            w.writeAttribute(QStringLiteral("borderId"), QString::number(x.border));
            w.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
            if (x.numFmt)
                w.writeAttribute(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
            if (x.font)
                w.writeAttribute(QStringLiteral("applyFont"), QStringLiteral("1"));
            if (x.fill)
                w.writeAttribute(QStringLiteral("applyFill"), QStringLiteral("1"));
            if (x.border)
                w.writeAttribute(QStringLiteral("applyBorder"), QStringLiteral("1"));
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

// Per column of row 2: its header text, width (characters) and the format of its data cells.
struct Column
{
    QString header;
    double width;
    Style style;
    bool marks;  // gets the marks drop-down
};

std::vector<Column> columns()
{
    std::vector<Column> out;
    const QStringList graduate = GradeSheetTemplate::graduateHeaders();
    const double widths[] = {11, 38, 17, 14, 17};
    const Style formats[] = {sText, sText, sText, sDate, sText};
    for (int i = 0; i < graduate.size(); ++i)
        out.push_back({graduate[i], widths[i], formats[i], false});
    out.push_back({QStringLiteral("*"), 3, sStar, false});
    for (const QString &s : GradeSheetTemplate::subjects())
        out.push_back({s, 14, sMark, true});
    out.push_back({QStringLiteral("*"), 3, sStar, false});
    const QStringList project = GradeSheetTemplate::projectHeaders();
    out.push_back({project[0], 14, sMark, true});
    out.push_back({project[1], 42, sTopicText, false});
    out.push_back({QStringLiteral("*"), 3, sStar, false});
    for (const QString &s : GradeSheetTemplate::additionalCourses())
        out.push_back({s, 16, sMark, true});
    out.push_back({QStringLiteral("*"), 3, sStar, false});
    return out;
}

void inlineCell(QXmlStreamWriter &w, int row, int column, Style style, const QString &text)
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

// Column ranges of the drop-down, as "G3:W300 Y3:Y300 ...".
QString marksRange(const std::vector<Column> &cols)
{
    QStringList parts;
    int start = 0;
    for (int i = 0; i <= int(cols.size()); ++i) {
        const bool marks = i < int(cols.size()) && cols[size_t(i)].marks;
        if (marks && !start)
            start = i + 1;
        if (!marks && start) {
            parts << CellAddress::name(3, start) + u':'
                         + CellAddress::name(GradeSheetTemplate::kPreparedRows, i);
            start = 0;
        }
    }
    return parts.join(u' ');
}

QByteArray worksheet(const QString &version)
{
    const std::vector<Column> cols = columns();
    return xml([&](QXmlStreamWriter &w) {
        w.writeDefaultNamespace(kMain);
        w.writeNamespace(kRelNs, QStringLiteral("r"));
        w.writeStartElement(QStringLiteral("worksheet"));
        w.writeStartElement(QStringLiteral("sheetPr"));
        w.writeEmptyElement(QStringLiteral("pageSetUpPr"));
        w.writeAttribute(QStringLiteral("fitToPage"), QStringLiteral("1"));
        w.writeEndElement();
        w.writeEmptyElement(QStringLiteral("dimension"));
        w.writeAttribute(QStringLiteral("ref"), QStringLiteral("A1:") + CellAddress::name(2, int(cols.size())));

        // The header and the graduates' names stay in view while scrolling.
        w.writeStartElement(QStringLiteral("sheetViews"));
        w.writeStartElement(QStringLiteral("sheetView"));
        w.writeAttribute(QStringLiteral("tabSelected"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("workbookViewId"), QStringLiteral("0"));
        w.writeEmptyElement(QStringLiteral("pane"));
        w.writeAttribute(QStringLiteral("xSplit"), QStringLiteral("2"));
        w.writeAttribute(QStringLiteral("ySplit"), QStringLiteral("2"));
        w.writeAttribute(QStringLiteral("topLeftCell"), QStringLiteral("C3"));
        w.writeAttribute(QStringLiteral("activePane"), QStringLiteral("bottomRight"));
        w.writeAttribute(QStringLiteral("state"), QStringLiteral("frozen"));
        w.writeEmptyElement(QStringLiteral("selection"));
        w.writeAttribute(QStringLiteral("pane"), QStringLiteral("bottomRight"));
        w.writeAttribute(QStringLiteral("activeCell"), QStringLiteral("A3"));
        w.writeAttribute(QStringLiteral("sqref"), QStringLiteral("A3"));
        w.writeEndElement();
        w.writeEndElement();

        w.writeEmptyElement(QStringLiteral("sheetFormatPr"));
        w.writeAttribute(QStringLiteral("defaultRowHeight"), QStringLiteral("15"));

        w.writeStartElement(QStringLiteral("cols"));
        for (int i = 0; i < int(cols.size()); ++i) {
            w.writeEmptyElement(QStringLiteral("col"));
            w.writeAttribute(QStringLiteral("min"), QString::number(i + 1));
            w.writeAttribute(QStringLiteral("max"), QString::number(i + 1));
            w.writeAttribute(QStringLiteral("width"), QString::number(cols[size_t(i)].width));
            w.writeAttribute(QStringLiteral("style"), QString::number(cols[size_t(i)].style));
            w.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
        }
        w.writeEndElement();

        w.writeStartElement(QStringLiteral("sheetData"));
        w.writeStartElement(QStringLiteral("row"));
        w.writeAttribute(QStringLiteral("r"), QStringLiteral("1"));
        inlineCell(w, 1, 1, sMarker, QStringLiteral("Blankomat"));
        inlineCell(w, 1, 2, sMarker, version);
        inlineCell(w, 1, 3, sNote,
                   QStringLiteral("Оценочная ведомость. Данные выпускников вносите с 3-й строки, по одному "
                                  "выпускнику в строке. Не изменяйте ячейки A1, B1 и звёздочки (*) во 2-й строке; "
                                  "названия предметов можно править, длинное название делите звёздочкой на строки."));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("row"));
        w.writeAttribute(QStringLiteral("r"), QStringLiteral("2"));
        w.writeAttribute(QStringLiteral("ht"), QStringLiteral("75"));
        w.writeAttribute(QStringLiteral("customHeight"), QStringLiteral("1"));
        for (int i = 0; i < int(cols.size()); ++i)
            inlineCell(w, 2, i + 1, cols[size_t(i)].header == QLatin1String("*") ? sStar : sHeader,
                       cols[size_t(i)].header);
        w.writeEndElement();
        w.writeEndElement();  // sheetData

        w.writeStartElement(QStringLiteral("dataValidations"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
        // Marks come from the list, but other values (12-point marks for duplicates) may
        // still be kept after a notice.
        w.writeStartElement(QStringLiteral("dataValidation"));
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("list"));
        w.writeAttribute(QStringLiteral("errorStyle"), QStringLiteral("information"));
        w.writeAttribute(QStringLiteral("allowBlank"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("showInputMessage"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("showErrorMessage"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("errorTitle"), QStringLiteral("Отметка"));
        w.writeAttribute(QStringLiteral("error"),
                         QStringLiteral("Обычно ставится 5, 4, 3 или «зачтено». Оставить введённое значение?"));
        w.writeAttribute(QStringLiteral("sqref"), marksRange(cols));
        w.writeTextElement(QStringLiteral("formula1"), QStringLiteral("\"5,4,3,зачтено\""));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("dataValidation"));
        w.writeAttribute(QStringLiteral("allowBlank"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("showInputMessage"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("promptTitle"), QStringLiteral("СНИЛС"));
        w.writeAttribute(QStringLiteral("prompt"), QStringLiteral("Например: 112-233-445 95"));
        w.writeAttribute(QStringLiteral("sqref"), QStringLiteral("E3:E%1").arg(GradeSheetTemplate::kPreparedRows));
        w.writeEndElement();
        w.writeEndElement();

        w.writeEmptyElement(QStringLiteral("pageMargins"));
        for (const auto &[name, value] : {std::pair{"left", "0.4"}, {"right", "0.4"}, {"top", "0.6"},
                                          {"bottom", "0.6"}, {"header", "0.3"}, {"footer", "0.3"}})
            w.writeAttribute(QLatin1String(name), QLatin1String(value));
        w.writeEmptyElement(QStringLiteral("pageSetup"));
        w.writeAttribute(QStringLiteral("paperSize"), QStringLiteral("9"));
        w.writeAttribute(QStringLiteral("orientation"), QStringLiteral("landscape"));
        w.writeAttribute(QStringLiteral("fitToHeight"), QStringLiteral("0"));
        w.writeEndElement();
    });
}

} // namespace

QStringList GradeSheetTemplate::graduateHeaders()
{
    return {QStringLiteral("Рег. номер"), QStringLiteral("Фамилия Имя Отчество"), QStringLiteral("Номер аттестата"),
            QStringLiteral("Дата рождения"), QStringLiteral("СНИЛС")};
}

QStringList GradeSheetTemplate::subjects()
{
    return {QStringLiteral("Русский язык"),
            QStringLiteral("Литература"),
            QStringLiteral("Родной язык"),
            QStringLiteral("Родная литература"),
            QStringLiteral("Иностранный язык*(английский)"),
            QStringLiteral("Алгебра и начала*математического анализа"),
            QStringLiteral("Геометрия"),
            QStringLiteral("Вероятность*и статистика"),
            QStringLiteral("Информатика"),
            QStringLiteral("История"),
            QStringLiteral("Обществознание"),
            QStringLiteral("География"),
            QStringLiteral("Физика"),
            QStringLiteral("Химия"),
            QStringLiteral("Биология"),
            QStringLiteral("Физическая культура"),
            QStringLiteral("Основы безопасности*и защиты Родины")};
}

QStringList GradeSheetTemplate::projectHeaders()
{
    return {QStringLiteral("Индивидуальный проект"), QStringLiteral("Тема индивидуального проекта")};
}

QStringList GradeSheetTemplate::additionalCourses()
{
    return {QStringLiteral("Финансовая*грамотность"), QStringLiteral("Черчение")};
}

QStringList GradeSheetTemplate::headerRow()
{
    QStringList row;
    for (const Column &c : columns())
        row << c.header;
    return row;
}

QByteArray GradeSheetTemplate::build(const QString &version)
{
    const QString rel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
    std::vector<std::pair<QString, QByteArray>> parts;
    parts.emplace_back(QStringLiteral("[Content_Types].xml"), contentTypes());
    parts.emplace_back(QStringLiteral("_rels/.rels"),
                       relationships({{rel + QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml")},
                                      {QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
                                       QStringLiteral("docProps/core.xml")},
                                      {rel + QStringLiteral("extended-properties"), QStringLiteral("docProps/app.xml")}}));
    parts.emplace_back(QStringLiteral("docProps/core.xml"), coreProperties());
    parts.emplace_back(QStringLiteral("docProps/app.xml"), appProperties());
    parts.emplace_back(QStringLiteral("xl/workbook.xml"), workbook());
    parts.emplace_back(QStringLiteral("xl/_rels/workbook.xml.rels"),
                       relationships({{rel + QStringLiteral("worksheet"), QStringLiteral("worksheets/sheet1.xml")},
                                      {rel + QStringLiteral("styles"), QStringLiteral("styles.xml")}}));
    parts.emplace_back(QStringLiteral("xl/styles.xml"), styles());
    parts.emplace_back(QStringLiteral("xl/worksheets/sheet1.xml"), worksheet(version));
    return ZipArchive::write(parts);
}

} // namespace blankomat
