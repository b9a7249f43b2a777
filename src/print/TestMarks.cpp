/*
 * Draws the border test frame and the calibration test sheet through the millimetre layer in
 * printer mode, so every position carries the printer's margins and the current corrections. The
 * sheet's crosses sit at the calibration's nominal mark centres, which CalcCorrection compares
 * with what the user measures.
 */
#include "print/TestMarks.h"

#include "print/PrinterCalibration.h"
#include "render/Canvas.h"
#include "render/DtkFont.h"
#include "render/MmDrawing.h"

namespace blankomat::TestMarks {

namespace {
constexpr int CrossArmMm = 10;
constexpr int MarkNumberOffsetMm = 5;  // the number stands above and left of its mark
constexpr int InstructionXMm = 60;
constexpr double InstructionYMm = 60;
} // namespace

void DrawPrintBorders(MmDrawing &drawing, Canvas &canvas, QSize pageMm, int margin, bool withCaption,
                      const TDtkFont &others)
{
    drawing.OutputMode = TOutputMode::Printer;
    canvas.setTextColor(Qt::black);
    canvas.setPenWidth(2);
    // Example: a 290 x 205 mm page with a 10 mm margin gives a frame from (10, 10) to (280, 195).
    const int right = pageMm.width() - margin;
    const int bottom = pageMm.height() - margin;
    drawing.LineMm(canvas, margin, margin, right, margin);
    drawing.LineMm(canvas, right, margin, right, bottom);
    drawing.LineMm(canvas, right, bottom, margin, bottom);
    drawing.LineMm(canvas, margin, bottom, margin, margin);
    if (withCaption) {
        // The caption's font stays on the canvas afterwards; only the pen width is reset below.
        canvas.setFont(others.toQFont());
        drawing.TextOutMm(canvas, margin + 10, QStringLiteral("Рамка %1 мм от края бумаги").arg(margin), margin + 10);
    }
    canvas.setPenWidth(1);
}

void DrawCross(const MmDrawing &drawing, Canvas &canvas, int x, double y)
{
    drawing.LineMm(canvas, x - CrossArmMm, y, x + CrossArmMm, y);
    drawing.LineMm(canvas, x, y - CrossArmMm, x, y + CrossArmMm);
}

void DrawTestSheet(MmDrawing &drawing, Canvas &canvas, bool cross2Only, const TDtkFont &others)
{
    // The caller's font is kept, so it can be put back once the sheet is drawn.
    const QFont before = canvas.font();
    canvas.setFont(others.toQFont());
    const double pitch = others.dYmm();
    drawing.OutputMode = TOutputMode::Printer;

    // A mark uses its centre value for both x and y, so marks lie on the diagonal at 50/50 and
    // 120/120; the number is at 5 mm less on both axes.
    const auto mark = [&](int centre, const QString &number) {
        DrawCross(drawing, canvas, centre, centre);
        drawing.TextOutMm(canvas, centre - MarkNumberOffsetMm, number, centre - MarkNumberOffsetMm);
    };
    // With cross2Only, mark 1 is left off, matching CalcCorrection's use of mark 2's measurement
    // alone in that case.
    if (!cross2Only)
        mark(PrinterCalibration::Mark1Mm, QStringLiteral("1"));
    mark(PrinterCalibration::Mark2Mm, QStringLiteral("2"));

    drawing.TextOutMm(canvas, InstructionXMm, QStringLiteral("Измерьте в миллиметрах"), InstructionYMm);
    // The instruction lines step down by the font's line pitch from 60 mm.
    drawing.TextOutMm(canvas, InstructionXMm, QStringLiteral("расстояния до центров меток"), InstructionYMm + pitch);
    drawing.TextOutMm(canvas, InstructionXMm, QStringLiteral("от левого и от верхнего краёв бумаги"),
                      InstructionYMm + 2 * pitch);

    // Preview mode is restored here, unlike DrawPrintBorders, which leaves the drawing in printer
    // mode.
    drawing.OutputMode = TOutputMode::Preview;
    canvas.setFont(before);
}

} // namespace blankomat::TestMarks
