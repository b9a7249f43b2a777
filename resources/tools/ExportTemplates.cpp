/*
 * Builds the two export templates as xlsx packages. Each is one worksheet written through
 * TemplatePackage: a frozen header, column widths and default formats, then kPreparedRows empty
 * rows whose cells already carry the data formats, followed by list drop-downs. Both templates
 * share one styles() table, and the Style enum indexes into it. frdoColumns and regBookColumns
 * pair each header from frdoHeaders or regBookHeaders with a width and a format. frdoSheet and
 * regBookSheet write the XML, and buildFrdo and buildRegBook pass it to TemplatePackage::build
 * together with the styles.
 */
#include "ExportTemplates.h"

#include "TemplatePackage.h"

#include "excel/CellAddress.h"

#include <vector>

namespace blankomat::ExportTemplates {

namespace {

using TemplatePackage::emptyCell;
using TemplatePackage::inlineCell;

const QString kMain = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");

// Cell formats of both templates, by index in cellXfs.
enum Style {
    // Each value is an index into styles().formats, so the enum and that list must keep the same
    // order; adding a format means adding it in both places.
    sDefault = 0,
    sHeader,    // bold, wrapped, centred, framed, tinted
    sTitle,     // the registration book's title: bold, large row
    sText,      // text format: numbers keep their digits and leading zeros
    sDate,      // a date, centred
    sCentred,   // text format, centred: marks, codes, years
    sNumber,    // a computed number, centred
};

TemplatePackage::Styles styles()
{
    TemplatePackage::Styles s;
    // Font 1 is the bold one that sHeader and sTitle select; font 0 is left as the default.
    s.fonts = {{}, {true, false, nullptr}};
    s.solidFills = {"FFDDEBF7"};
    // 49 and 14 are SpreadsheetML's built-in text ("@") and date formats; the other fields follow
    // the enum's comments, e.g. sHeader takes bold font 1, tinted fill 2, border 1, centring and
    // wrapping.
    s.formats = {
        {0, 0, 0, 0, nullptr, false},    // sDefault
        {49, 1, 2, 1, "center", true},   // sHeader
        {49, 1, 0, 0, "center", false},  // sTitle
        {49, 0, 0, 0, nullptr, false},   // sText
        {14, 0, 0, 0, "center", false},  // sDate
        {49, 0, 0, 0, "center", false},  // sCentred
        {0, 0, 0, 0, "center", false},   // sNumber
    };
    return s;
}

// One sheet column: its row header, its width in characters, and the format given both to the
// whole column and to each prepared cell.
struct Column
{
    QString header;
    double width;
    Style style;
};

std::vector<Column> frdoColumns()
{
    const QStringList headers = frdoHeaders();
    // The loop indexes both arrays by header position, so each array must hold exactly as many
    // entries as frdoHeaders returns (20); column 9, "Дата выдачи", is a date, for example.
    const double widths[] = {16, 12, 13, 13, 14, 10, 10, 18, 12, 14, 12, 12, 11, 18, 16, 18, 13, 16, 14, 14};
    const Style formats[] = {sText,    sCentred, sCentred, sCentred, sCentred, sText,  sCentred,
                             sText,    sDate,    sText,    sCentred, sCentred, sNumber, sText,
                             sText,    sText,    sDate,    sText,    sCentred, sText};
    std::vector<Column> out;
    for (int i = 0; i < headers.size(); ++i)
        out.push_back({headers[i], widths[i], formats[i]});
    return out;
}

std::vector<Column> regBookColumns()
{
    const QStringList headers = regBookHeaders();
    const double widths[] = {11, 36, 13, 18};
    const Style formats[] = {sText, sText, sDate, sText};
    std::vector<Column> out;
    for (int i = 0; i < headers.size(); ++i)
        out.push_back({headers[i], widths[i], formats[i]});
    // Columns E and F have no header text, so headerRow writes them as empty framed cells.
    for (int i = 0; i < 2; ++i)
        out.push_back({QString(), 12, sCentred});  // the subject columns: names come with the export
    return out;
}

// Leaves the row element open, so each caller ends it with writeEndElement once the cells are
// written; a height also sets customHeight so that the height is kept.
void rowStart(QXmlStreamWriter &w, int row, const char *height = nullptr)
{
    w.writeStartElement(QStringLiteral("row"));
    w.writeAttribute(QStringLiteral("r"), QString::number(row));
    if (height) {
        w.writeAttribute(QStringLiteral("ht"), QLatin1String(height));
        w.writeAttribute(QStringLiteral("customHeight"), QStringLiteral("1"));
    }
}

// Every header cell gets sHeader, even an empty one, so the frame and tint run unbroken across the
// row.
void headerRow(QXmlStreamWriter &w, int row, const std::vector<Column> &cols)
{
    rowStart(w, row, "60");
    for (int i = 0; i < int(cols.size()); ++i) {
        if (cols[size_t(i)].header.isEmpty())
            emptyCell(w, row, i + 1, sHeader);
        else
            inlineCell(w, row, i + 1, sHeader, cols[size_t(i)].header);
    }
    w.writeEndElement();
}

// Writes kPreparedRows rows starting at firstRow, one empty cell per column in that column's
// format; with firstRow 2 that is rows 2 to 301.
void preparedRows(QXmlStreamWriter &w, int firstRow, const std::vector<Column> &cols)
{
    for (int r = firstRow; r < firstRow + kPreparedRows; ++r) {
        rowStart(w, r);
        for (int i = 0; i < int(cols.size()); ++i)
            emptyCell(w, r, i + 1, cols[size_t(i)].style);
        w.writeEndElement();
    }
}

// formula1 is an inline list: the items go inside quotes, separated by commas, so no item may
// itself contain a comma or a quote.
void listValidation(QXmlStreamWriter &w, const QString &sqref, const QString &list)
{
    w.writeStartElement(QStringLiteral("dataValidation"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("list"));
    w.writeAttribute(QStringLiteral("allowBlank"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("showErrorMessage"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("sqref"), sqref);
    w.writeTextElement(QStringLiteral("formula1"), u'"' + list + u'"');
    w.writeEndElement();
}

// Sheet start: properties, dimension, frozen header, widths; the caller writes the rows.
void sheetStart(QXmlStreamWriter &w, const std::vector<Column> &cols, int headerRows, int frozenColumns)
{
    w.writeDefaultNamespace(kMain);
    w.writeStartElement(QStringLiteral("worksheet"));
    w.writeStartElement(QStringLiteral("sheetPr"));
    w.writeEmptyElement(QStringLiteral("pageSetUpPr"));
    w.writeAttribute(QStringLiteral("fitToPage"), QStringLiteral("1"));
    w.writeEndElement();
    w.writeEmptyElement(QStringLiteral("dimension"));
    // For example, the FRDO sheet has 1 header row and 20 columns, giving "A1:T301"; the
    // registration book has 2 header rows and 6 columns, giving "A1:F302".
    w.writeAttribute(QStringLiteral("ref"), QStringLiteral("A1:")
                                                + CellAddress::name(headerRows + kPreparedRows, int(cols.size())));
    // The FRDO sheet freezes only row 1, while the registration book freezes two rows and the
    // first two columns.
    TemplatePackage::frozenPane(w, headerRows, frozenColumns);
    w.writeEmptyElement(QStringLiteral("sheetFormatPr"));
    w.writeAttribute(QStringLiteral("defaultRowHeight"), QStringLiteral("15"));
    // The style goes in as an int, since columnFormats takes plain cellXfs indices.
    std::vector<std::pair<double, int>> widths;
    for (const Column &c : cols)
        widths.emplace_back(c.width, c.style);
    TemplatePackage::columnFormats(w, widths);
}

QByteArray frdoSheet()
{
    const std::vector<Column> cols = frdoColumns();
    return TemplatePackage::xml([&](QXmlStreamWriter &w) {
        // The children of worksheet are written in the schema's order: sheetData, then merges or
        // validations, then pageSetup; the closing writeEndElement ends the worksheet that
        // sheetStart opened.
        sheetStart(w, cols, 1, 0);
        w.writeStartElement(QStringLiteral("sheetData"));
        headerRow(w, 1, cols);
        preparedRows(w, 2, cols);
        w.writeEndElement();
        // The last prepared row, 301, closes every validation range.
        const int last = 1 + kPreparedRows;
        w.writeStartElement(QStringLiteral("dataValidations"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
        listValidation(w, QStringLiteral("B2:B%1").arg(last), QStringLiteral("Оригинал,Дубликат"));
        // Each %1 takes the same value, so this becomes "C2:E301 G2:G301", which covers the three
        // confirmation columns and the "Да/Нет" column.
        listValidation(w, QStringLiteral("C2:E%1 G2:G%1").arg(last), QStringLiteral("Да,Нет"));
        w.writeEndElement();
        TemplatePackage::pageSetup(w);
        w.writeEndElement();
    });
}

QByteArray regBookSheet()
{
    const std::vector<Column> cols = regBookColumns();
    return TemplatePackage::xml([&](QXmlStreamWriter &w) {
        sheetStart(w, cols, 2, 2);
        w.writeStartElement(QStringLiteral("sheetData"));
        rowStart(w, 1, "24");
        // The title occupies A1, and B1 to D1 get the same style so that the merged A1:D1 looks
        // uniform.
        inlineCell(w, 1, 1, sTitle, QStringLiteral("Книга регистрации выданных аттестатов"));
        for (int c = 2; c <= 4; ++c)
            emptyCell(w, 1, c, sTitle);
        // The marks heading sits above subject columns E and F and uses the header style, not the
        // title style.
        inlineCell(w, 1, 5, sHeader, QStringLiteral("Итоговые отметки"));
        emptyCell(w, 1, 6, sHeader);
        w.writeEndElement();
        headerRow(w, 2, cols);
        preparedRows(w, 3, cols);
        w.writeEndElement();
        // The marks' heading spans the subject columns, however many the export inserts
        // before F.
        w.writeStartElement(QStringLiteral("mergeCells"));
        w.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
        for (const char *ref : {"A1:D1", "E1:F1"}) {
            w.writeEmptyElement(QStringLiteral("mergeCell"));
            w.writeAttribute(QStringLiteral("ref"), QLatin1String(ref));
        }
        w.writeEndElement();
        TemplatePackage::pageSetup(w);
        w.writeEndElement();
    });
}

} // namespace

// The order here is the column order from A onward, and frdoColumns pairs its widths and formats
// with it by position.
QStringList frdoHeaders()
{
    return {QStringLiteral("Название документа"),
            QStringLiteral("Вид документа"),
            QStringLiteral("Подтверждение утраты"),
            QStringLiteral("Подтверждение обмена"),
            QStringLiteral("Подтверждение уничтожения"),
            QStringLiteral("Серия документа"),
            QStringLiteral("Да/Нет"),
            QStringLiteral("Номер документа"),
            QStringLiteral("Дата выдачи"),
            QStringLiteral("Регистрационный номер"),
            QStringLiteral("Год поступления"),
            QStringLiteral("Год окончания"),
            QStringLiteral("Срок обучения, лет"),
            QStringLiteral("Фамилия получателя"),
            QStringLiteral("Имя получателя"),
            QStringLiteral("Отчество получателя"),
            QStringLiteral("Дата рождения получателя"),
            QStringLiteral("СНИЛС"),
            QStringLiteral("Гражданство (код ОКСМ)"),
            QStringLiteral("Форма обучения")};
}

QStringList regBookHeaders()
{
    return {QStringLiteral("Рег. номер"), QStringLiteral("Фамилия, имя, отчество"), QStringLiteral("Дата рождения"),
            QStringLiteral("Номер аттестата")};
}

// The sheet built here is the one frdoSheet writes, styled with the shared styles().
QByteArray buildFrdo()
{
    return TemplatePackage::build({QStringLiteral("Заготовка для ФИС ФРДО: сверьте столбцы с действующим шаблоном"),
                                   QStringLiteral("ФРДО"), 1},
                                  styles(), frdoSheet());
}

QByteArray buildRegBook()
{
    return TemplatePackage::build({QStringLiteral("Книга регистрации выданных аттестатов"),
                                   QStringLiteral("Книга регистрации"), 2},
                                  styles(), regBookSheet());
}

} // namespace blankomat::ExportTemplates
