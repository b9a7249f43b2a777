#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace blankomat {

// A certificate font: name, size in points, style, colour and character set, plus its line
// pitch. Defaults follow the regulation: "Times New Roman", 11 pt, regular, black.
class TDtkFont
{
public:
    TDtkFont() { SetDefaults(); }
    virtual ~TDtkFont() = default;

    void SetDefaults();

    // Line pitch in millimetres: Size x 0.409 (4.499 mm at 11 pt).
    double dYmm() const { return Size * 0.409; }

    bool hasStyle() const { return Bold || Italic || Underline || StrikeOut; }

    // The font with its size in points, for a device that renders at its own resolution.
    QFont toQFont() const;
    // Takes name, size (rounded to whole points), style from a chosen font; colour and
    // character set stay.
    void assignFrom(const QFont &font);
    void assign(const TDtkFont &other);

    bool sameAs(const TDtkFont &other) const;

    QString Name;
    int Size = 11;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QColor Color = Qt::black;
    int Charset = 1;
};

// The four fonts of the certificate pages; one instance of each lives in the main window.
class TFontTitulFIO : public TDtkFont  // the graduate's name on the title page
{
public:
    TFontTitulFIO() { Size = 18; }
};

class TFontPrilFIO : public TDtkFont  // the graduate's name on the appendix front
{
};

class TFontDopData : public TDtkFont  // the additional information on the appendix front
{
public:
    TFontDopData() { Size = 11; }
};

class TFontOthers : public TDtkFont  // every other text; never changed
{
};

// The set of the four fonts that the compositions read.
struct PageFonts
{
    TFontTitulFIO titulFIO;
    TFontPrilFIO prilFIO;
    TFontDopData dopData;
    TFontOthers others;
};

} // namespace blankomat
