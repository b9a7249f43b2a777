#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <functional>
#include <vector>

namespace blankomat {

// The parts every workbook template of ours shares: an .xltx package with one worksheet, its
// styles and its document properties. Each template supplies its formats and its sheet.
namespace TemplatePackage {

struct Font
{
    bool bold = false;
    bool italic = false;
    const char *rgb = nullptr;  // nullptr: the automatic colour
};

// One entry of cellXfs. Fill 0 is none, 1 the mandatory gray125, 2 on the solid fills given;
// border 0 is none, 1 thin on all four sides.
struct Format
{
    int numFmt;
    int font;
    int fill;
    int border;
    const char *horizontal;  // nullptr: the general alignment
    bool wrap;
};

struct Styles
{
    std::vector<Font> fonts;
    std::vector<const char *> solidFills;  // ARGB colours
    std::vector<Format> formats;
};

// One sheet's settings that live in the workbook part.
struct SheetInfo
{
    QString title;        // document title in the properties
    QString sheetName;
    int headerRows = 1;   // repeated on every printed page
};

QByteArray xml(const std::function<void(QXmlStreamWriter &)> &body);
void inlineCell(QXmlStreamWriter &w, int row, int column, int style, const QString &text);
// A cell without a value that carries its format: a prepared row's cell.
void emptyCell(QXmlStreamWriter &w, int row, int column, int style);
// The frozen pane below the header rows and right of `frozenColumns`.
void frozenPane(QXmlStreamWriter &w, int headerRows, int frozenColumns);
// One <col> per column with its width (characters) and the format of its cells.
void columnFormats(QXmlStreamWriter &w, const std::vector<std::pair<double, int>> &widthAndStyle);
void pageSetup(QXmlStreamWriter &w);

QByteArray build(const SheetInfo &info, const Styles &styles, const QByteArray &worksheet);

} // namespace TemplatePackage
} // namespace blankomat
