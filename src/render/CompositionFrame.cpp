/*
 * Binds a page composition to its drawing layer, canvas, fonts and layout, and puts fonts on the
 * canvas. The constructor stores only references, so all four must outlive the frame.
 */
#include "render/CompositionFrame.h"

#include "render/Canvas.h"
#include "util/Rounding.h"

namespace blankomat {

CompositionFrame::CompositionFrame(MmDrawing &drawing, Canvas &canvas, const PageFonts &fonts, PageLayout &layout)
    : m_drawing(drawing)
    , m_canvas(canvas)
    , m_fonts(fonts)
    , m_layout(layout)
{
}

int CompositionFrame::screenPixelHeight(int pointSize, double screenDpi)
{
    // Example: 11 pt at 96 dpi gives Round(11 × 96 / 72) = Round(14.67) = 15 px.
    return Round(static_cast<long double>(pointSize) * screenDpi / 72.0L);
}

void CompositionFrame::SetCanvasFont(const TDtkFont &font)
{
    QFont qfont = font.toQFont();
    // Only the preview overrides the size, with a floor of 1 px; for example, 15 px at 200 % zoom
    // becomes 30 px. The printer keeps the point size.
    if (m_drawing.OutputMode == TOutputMode::Preview) {
        const int height = screenPixelHeight(font.Size, m_drawing.ScreenDpi);
        qfont.setPixelSize(qMax(1, Round(static_cast<long double>(height) * m_drawing.Zoom)));
    }
    m_canvas.setFont(qfont);
    m_canvas.setTextColor(font.Color);
}

QPair<QString, QString> CompositionFrame::SplitFIO(const QString &fio)
{
    const qsizetype space = fio.indexOf(u' ');
    // With no blank, the whole text is the surname and the second line is empty; underscores are
    // replaced only in the surname part.
    if (space < 0) {
        QString first = fio;
        return {first.replace(u'_', u' '), QString()};
    }
    QString first = fio.left(space);
    return {first.replace(u'_', u' '), fio.mid(space + 1)};
}

} // namespace blankomat
