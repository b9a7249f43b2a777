/*
 * Maps the Canvas operations onto a borrowed QPainter, so the same drawing calls reach a preview
 * image or a printer page. Font, colour and pen width live in the painter. The current point for
 * moveTo and lineTo is kept here. Text is measured and placed with metrics for the painter's own
 * device.
 */
#include "render/PainterCanvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

namespace blankomat {

PainterCanvas::PainterCanvas(QPainter *painter)
    : m_painter(painter)
{
}

void PainterCanvas::setFont(const QFont &font)
{
    m_painter->setFont(font);
}

QFont PainterCanvas::font() const
{
    return m_painter->font();
}

void PainterCanvas::setTextColor(const QColor &color)
{
    // Only the colour changes, so the pen width set by setPenWidth survives a change of text
    // colour.
    QPen pen = m_painter->pen();
    pen.setColor(color);
    m_painter->setPen(pen);
}

QSize PainterCanvas::textExtent(const QString &text)
{
    // Metrics of the painter's device: a printer lays out text at its own resolution.
    const QFontMetrics metrics(m_painter->font(), m_painter->device());
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void PainterCanvas::textOut(int left, int top, const QString &text)
{
    const QFontMetrics metrics(m_painter->font(), m_painter->device());
    // Callers give the text's top edge, but drawText takes the baseline, so the ascent is added:
    // top 100 with ascent 12 draws at baseline 112.
    m_painter->drawText(QPoint(left, top + metrics.ascent()), text);
}

void PainterCanvas::moveTo(int x, int y)
{
    m_pen = QPoint(x, y);
}

void PainterCanvas::lineTo(int x, int y)
{
    const QPoint to(x, y);
    // The line starts at the point left by the last moveTo or lineTo, so successive lineTo calls
    // chain into a polyline.
    m_painter->drawLine(m_pen, to);
    m_pen = to;
}

void PainterCanvas::setPenWidth(int pixels)
{
    // Only the width changes; the colour set by setTextColor is kept.
    QPen pen = m_painter->pen();
    pen.setWidth(pixels);
    m_painter->setPen(pen);
}

int PainterCanvas::logicalDpiX() const
{
    return m_painter->device()->logicalDpiX();
}

int PainterCanvas::logicalDpiY() const
{
    return m_painter->device()->logicalDpiY();
}

} // namespace blankomat
