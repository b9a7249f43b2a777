/*
 * Converts the certificate font to and from QFont, and copies or compares its fields.
 */
#include "render/DtkFont.h"

namespace blankomat {

void TDtkFont::SetDefaults()
{
    Name = QStringLiteral("Times New Roman");
    Size = 11;
    Bold = Italic = Underline = StrikeOut = false;
    Color = Qt::black;
    Charset = 1;
}

QFont TDtkFont::toQFont() const
{
    // Colour and Charset do not go into the QFont; SetCanvasFont sets the colour on the canvas
    // separately.
    QFont font(Name);
    font.setPointSize(Size);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStrikeOut(StrikeOut);
    return font;
}

void TDtkFont::assignFrom(const QFont &font)
{
    Name = font.family();
    // A whole-point size that is zero or negative falls back to the fractional point size,
    // rounded.
    Size = font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
    Bold = font.bold();
    Italic = font.italic();
    Underline = font.underline();
    StrikeOut = font.strikeOut();
}

// Unlike assignFrom, this copies all eight fields, including Color and Charset.
void TDtkFont::assign(const TDtkFont &other)
{
    Name = other.Name;
    Size = other.Size;
    Bold = other.Bold;
    Italic = other.Italic;
    Underline = other.Underline;
    StrikeOut = other.StrikeOut;
    Color = other.Color;
    Charset = other.Charset;
}

bool TDtkFont::sameAs(const TDtkFont &other) const
{
    // Two fonts are the same only if all eight fields match, so a change of colour alone counts as
    // a different font.
    return Name == other.Name && Size == other.Size && Bold == other.Bold && Italic == other.Italic
        && Underline == other.Underline && StrikeOut == other.StrikeOut && Color == other.Color
        && Charset == other.Charset;
}

} // namespace blankomat
