#pragma once

#include <QSize>

namespace blankomat {

class Canvas;
class MmDrawing;
class TDtkFont;

// What the printer gets besides a page: the border test frame and the calibration test sheet.
// Both draw in printer mode through the millimetre layer, so every position carries the
// printer's margin and the corrections in force. Sizes and positions are sheet millimetres.
namespace TestMarks {

// A frame margin mm inside every edge of a sheet of pageMm, in 2-dot lines, and with
// withCaption "Рамка <margin> мм от края бумаги" at (margin + 10, margin + 10) in the font
// of the other texts. Leaves the drawing in printer mode and the pen 1 dot wide.
void DrawPrintBorders(MmDrawing &drawing, Canvas &canvas, QSize pageMm, int margin, bool withCaption,
                      const TDtkFont &others);

// One calibration mark: two 20 mm arms crossing at (x, y), with the canvas's pen.
void DrawCross(const MmDrawing &drawing, Canvas &canvas, int x, double y);

// The test sheet: mark 2 at 120/120 with its number, mark 1 at 50/50 unless only mark 2 is
// used, and the instruction, in the font of the other texts. The drawing is back in preview
// mode and the canvas's font as it was afterwards.
void DrawTestSheet(MmDrawing &drawing, Canvas &canvas, bool cross2Only, const TDtkFont &others);

} // namespace TestMarks
} // namespace blankomat
