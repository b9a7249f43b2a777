#pragma once

#include "data/Part.h"

#include <QColor>

class QImage;

namespace blankomat {

class Canvas;
class MmDrawing;
class PageLayout;

// The grey imitation of the pre-printed blank under the preview: the blank's fixed texts in
// silver "Times New Roman", N pixels high at 100 % (scaled with the zoom), at the blank's
// positions; the rows that belong to a layout line follow it. Preview only, never printed.
class BlankImitation
{
public:
    static const QColor Silver;  // $C0C0C0

    // The page's grey texts on the canvas at the drawing's preview scale (the drawing's
    // output mode is not consulted: the imitation is always a preview).
    static void DrawImitation(Canvas &canvas, TPart page, const MmDrawing &drawing, const PageLayout &layout);

    // The imitation image of a page: (re)sized to the sheet at the drawing's scale, filled
    // white and, when showBlank, given the grey texts.
    static void Draw(QImage &image, TPart page, const MmDrawing &drawing, const PageLayout &layout,
                     bool showBlank = true);

    // The font's pixel size for a text N pixels high at 100 %: the height Round(Zoom x -N)
    // taken as a character height without internal leading.
    static int PixelSize(float zoom, int n);
};

} // namespace blankomat
