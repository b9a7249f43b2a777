#pragma once

#include "render/DtkFont.h"
#include "render/MmDrawing.h"

#include <QPair>
#include <QString>

namespace blankomat {

class Canvas;
class PageLayout;

// What every page composition shares: the target canvas (the preview image in preview mode,
// the printer page in printer mode), the drawing layer, the fonts and the layout positions.
// A composition draws only through the drawing layer's millimetre operations.
class CompositionFrame
{
public:
    CompositionFrame(MmDrawing &drawing, Canvas &canvas, const PageFonts &fonts, PageLayout &layout);

    Canvas &GetTargetCanvas() const { return m_canvas; }
    MmDrawing &drawing() const { return m_drawing; }
    const PageFonts &fonts() const { return m_fonts; }
    PageLayout &layout() const { return m_layout; }

    // Puts the font on the canvas: in points on the printer; in the preview as a pixel height
    // scaled by the zoom, so that preview text keeps true scale.
    void SetCanvasFont(const TDtkFont &font);

    // The pixel height a font of the given size takes on the screen at 100 %, as the preview
    // scales it: Round(size x screen dpi / 72).
    static int screenPixelHeight(int pointSize, double screenDpi);

    // The two lines a FIO is written in: the surname (underscores become blanks) and the rest
    // after the first blank, unchanged.
    static QPair<QString, QString> SplitFIO(const QString &fio);

private:
    MmDrawing &m_drawing;
    Canvas &m_canvas;
    const PageFonts &m_fonts;
    PageLayout &m_layout;
};

} // namespace blankomat
