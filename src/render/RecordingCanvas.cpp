/*
 * Records text and line calls instead of drawing them, so tests can read them back. Each text is
 * stored with its font, its measured extent and the layout line last named by setWrittenLine. The
 * pen point and width are kept so that each recorded line has its endpoints and width.
 */
#include "render/RecordingCanvas.h"

#include <QFontMetrics>
#include <QImage>

namespace blankomat {

namespace {
QSize measureWithFont(const QFont &font, const QString &text, int dpi)
{
    // The 1x1 image serves only as a device with the requested resolution. 96 dpi becomes
    // qRound(3779.5) = 3780 dots per metre.
    QImage device(1, 1, QImage::Format_ARGB32);
    const int dotsPerMetre = qRound(dpi / 0.0254);
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    const QFontMetrics metrics(font, &device);
    return {metrics.horizontalAdvance(text), metrics.height()};
}
} // namespace

RecordingCanvas::RecordingCanvas(int dpi, ExtentFunction extent)
    : m_dpi(dpi)
    , m_extent(std::move(extent))
{
}

void RecordingCanvas::setFont(const QFont &font)
{
    m_font = font;
}

QFont RecordingCanvas::font() const
{
    return m_font;
}

QSize RecordingCanvas::textExtent(const QString &text)
{
    // An injected extent function takes precedence over real font metrics.
    return m_extent ? m_extent(m_font, text) : measureWithFont(m_font, text, m_dpi);
}

void RecordingCanvas::textOut(int left, int top, const QString &text)
{
    // The extent, font and line name are captured as they stand at the moment of writing.
    m_texts.append({left, top, text, m_font, textExtent(text), m_line});
}

void RecordingCanvas::moveTo(int x, int y)
{
    m_pen = QPoint(x, y);
}

void RecordingCanvas::lineTo(int x, int y)
{
    m_lines.append({m_pen, QPoint(x, y), m_penWidth});
    m_pen = QPoint(x, y);
}

const RecordingCanvas::Text *RecordingCanvas::findText(const QString &text) const
{
    for (const Text &t : m_texts) {
        if (t.text == text)
            return &t;
    }
    return nullptr;
}

void RecordingCanvas::clear()
{
    // Only the records are dropped; font, pen point, pen width and the written-line name stay.
    m_texts.clear();
    m_lines.clear();
}

} // namespace blankomat
