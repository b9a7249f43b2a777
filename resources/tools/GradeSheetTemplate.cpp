/*
 * Builds the grade sheet template as an xlsx package with a single worksheet. Row 1 holds the
 * "Blankomat" marker, the version and a hint. Row 2 holds the headers: graduate columns, then
 * subjects, the project and additional courses, each group closed by a "*" column. columns() sets
 * that layout once, and the sheet's widths, styles, dimension and the marks drop-down range all
 * derive from it, as does headerRow(). No data rows are written; the validations and column
 * formats reach down to kPreparedRows.
 */
#include "GradeSheetTemplate.h"

#include "excel/CellAddress.h"

#include "TemplatePackage.h"

#include <utility>
#include <vector>

namespace blankomat {

namespace {

using TemplatePackage::inlineCell;
const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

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

TemplatePackage::Styles styles()
{
    TemplatePackage::Styles s;
    // Font 1 is bold (headers), font 2 grey italic (markers) and font 3 blue italic (the note).
    s.fonts = {{}, {true, false, nullptr}, {false, true, "FF808080"}, {false, true, "FF1F4E79"}};
    s.solidFills = {"FFDDEBF7", "FFD9D9D9"};  // fills 2 (header) and 3 ("*" columns)
    // Entries must stay in the Style enum's order, because each enum value is an index into this
    // list; 49 is the built-in text format and 14 the built-in date format.
    s.formats = {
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
    return s;
}

// Per column of row 2: its header text, width (characters) and the format of its data cells.
struct Column
{
    QString header;
    double width;
    Style style;
    // Marks the columns that marksRange gathers into the drop-down's range.
    bool marks;  // gets the marks drop-down
};

// The result has 30 columns, A to AD: five graduate columns, then "*" (F), 17 subjects (G–W), "*"
// (X), the project mark (Y), the topic (Z), "*" (AA), two courses (AB–AC), and "*" (AD).
std::vector<Column> columns()
{
    std::vector<Column> out;
    const QStringList graduate = GradeSheetTemplate::graduateHeaders();
    const double widths[] = {11, 38, 17, 14, 17};
    const Style formats[] = {sText, sText, sText, sDate, sText};
    // widths and formats are indexed by header position, so both must hold as many entries as
    // graduateHeaders returns (5).
    for (int i = 0; i < graduate.size(); ++i)
        out.push_back({graduate[i], widths[i], formats[i], false});
    out.push_back({QStringLiteral("*"), 3, sStar, false});
    for (const QString &s : GradeSheetTemplate::subjects())
        out.push_back({s, 14, sMark, true});
    out.push_back({QStringLiteral("*"), 3, sStar, false});
    const QStringList project = GradeSheetTemplate::projectHeaders();
    // Only the project's mark gets the drop-down; its topic is free wrapped text.
    out.push_back({project[0], 14, sMark, true});
    out.push_back({project[1], 42, sTopicText, false});
    out.push_back({QStringLiteral("*"), 3, sStar, false});
    for (const QString &s : GradeSheetTemplate::additionalCourses())
        out.push_back({s, 16, sMark, true});
    out.push_back({QStringLiteral("*"), 3, sStar, false});
    return out;
}

// Column ranges of the drop-down, as "G3:W300 Y3:Y300 ...".
QString marksRange(const std::vector<Column> &cols)
{
    QStringList parts;
    int start = 0;
    // Runs one step past the last column so a run of marks ending at the final column is still
    // closed. start is 1-based, so 0 means no open run. With the layout above, indices 6 to 22
    // open a run at column 7, and index 23 closes it at column 23, giving "G3:W…"; the result is
    // "G3:W… Y3:Y… AB3:AC…".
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
    return TemplatePackage::xml([&](QXmlStreamWriter &w) {
        w.writeDefaultNamespace(kMain);
        w.writeNamespace(kRelNs, QStringLiteral("r"));
        w.writeStartElement(QStringLiteral("worksheet"));
        w.writeStartElement(QStringLiteral("sheetPr"));
        w.writeEmptyElement(QStringLiteral("pageSetUpPr"));
        w.writeAttribute(QStringLiteral("fitToPage"), QStringLiteral("1"));
        w.writeEndElement();
        w.writeEmptyElement(QStringLiteral("dimension"));
        // The dimension covers only the two written rows: 30 columns gives "A1:AD2".
        w.writeAttribute(QStringLiteral("ref"), QStringLiteral("A1:") + CellAddress::name(2, int(cols.size())));

        // The header and the graduates' names stay in view while scrolling.
        TemplatePackage::frozenPane(w, 2, 2);

        w.writeEmptyElement(QStringLiteral("sheetFormatPr"));
        w.writeAttribute(QStringLiteral("defaultRowHeight"), QStringLiteral("15"));

        std::vector<std::pair<double, int>> widths;
        for (const Column &c : cols)
            widths.emplace_back(c.width, c.style);
        TemplatePackage::columnFormats(w, widths);

        w.writeStartElement(QStringLiteral("sheetData"));
        w.writeStartElement(QStringLiteral("row"));
        w.writeAttribute(QStringLiteral("r"), QStringLiteral("1"));
        inlineCell(w, 1, 1, sMarker, QStringLiteral("Blankomat"));
        // The version is written as an inline string in text format, so a value like "3.4" stays
        // text.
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
        // Only a header that is exactly "*" gets the grey star style; a subject name containing
        // "*" as a line break still gets sHeader.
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
        // The "information" error style lets the user keep a value that is not on the list after
        // the notice.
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
        // This entry has no type, so any value is accepted; it only shows the SNILS example as a
        // prompt in column E.
        w.writeAttribute(QStringLiteral("sqref"), QStringLiteral("E3:E%1").arg(GradeSheetTemplate::kPreparedRows));
        w.writeEndElement();
        w.writeEndElement();

        TemplatePackage::pageSetup(w);
        w.writeEndElement();
    });
}

} // namespace

QStringList GradeSheetTemplate::graduateHeaders()
{
    return {QStringLiteral("Рег. номер"), QStringLiteral("Фамилия Имя Отчество"), QStringLiteral("Номер аттестата"),
            QStringLiteral("Дата рождения"), QStringLiteral("СНИЛС")};
}

// A "*" inside a name splits the header into lines, as the hint in C1 tells the user.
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

// Built from columns(), so it matches row 2 exactly, including the "*" separators: 30 entries.
QStringList GradeSheetTemplate::headerRow()
{
    QStringList row;
    for (const Column &c : columns())
        row << c.header;
    return row;
}

// The version ends up in B1, next to the marker in A1.
QByteArray GradeSheetTemplate::build(const QString &version)
{
    return TemplatePackage::build({QStringLiteral("Оценочная ведомость"), QStringLiteral("Оценочная ведомость"), 2},
                                  styles(), worksheet(version));
}

} // namespace blankomat
