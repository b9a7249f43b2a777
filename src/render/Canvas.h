#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

namespace blankomat {

// What the millimetre drawing layer needs of a drawing surface, in device pixels:
// text at an integer position, the extent of a text, a pen and lines.
class Canvas
{
public:
    virtual ~Canvas() = default;

    // The font's size is either in pixels (preview) or in points (printer, rendered at
    // the device's own resolution).
    virtual void setFont(const QFont &font) = 0;
    virtual QFont font() const = 0;
    virtual void setTextColor(const QColor &color) = 0;

    // Width and height (ascent + descent) of the whole text in the current font.
    virtual QSize textExtent(const QString &text) = 0;
    // Writes the text with the top-left corner of its cell at (left, top).
    virtual void textOut(int left, int top, const QString &text) = 0;

    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    // Width of the lines that follow, in device pixels.
    virtual void setPenWidth(int pixels) = 0;

    // The device's resolution, dots per inch.
    virtual int logicalDpiX() const = 0;
    virtual int logicalDpiY() const = 0;

    // The layout line that the texts written from now on are written for (empty: none).
    // Drawing canvases ignore it; a recording canvas keeps it with each text, so that a check
    // can measure what a page prints against the room of its line.
    virtual void setWrittenLine(const QString &lineName) { Q_UNUSED(lineName); }
};

} // namespace blankomat
