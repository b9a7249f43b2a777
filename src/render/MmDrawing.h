#pragma once

#include "render/LineSpan.h"
#include "render/PrinterMargins.h"

#include <QString>

namespace blankomat {

class Canvas;

enum class TOutputMode { Preview, Printer };

// The millimetre drawing layer: turns sheet millimetres into device pixels for the preview
// (at the current zoom) or for the printer page (at the printer's resolution, shifted by its
// unprintable margin and, for text and lines, by the calibration). One instance serves the
// whole program; a composition draws only through it, so the preview shows exactly what prints.
//
// Every conversion rounds to the nearest pixel with halves to even; products are formed in
// long double from the single-precision values as stored.
class MmDrawing
{
public:
    static constexpr long double MmPerInch = 25.4L;

    TOutputMode OutputMode = TOutputMode::Preview;
    float Zoom = 1.5f;       // 1.0 is true size
    float PxPerMmX = 0;      // preview pixels per millimetre; always equal to PxPerMmY
    float PxPerMmY = 0;
    float Xcorr = 0;         // calibration corrections, mm, printer mode only
    float Ycorr = 0;
    int PrinterDpiX = 0;
    int PrinterDpiY = 0;
    TPrinterMargins PrinterMargins;
    double ScreenDpi = 96;   // the screen's logical dots per inch

    explicit MmDrawing(double screenDpi = 96);

    // PxPerMm from Zoom and the screen resolution.
    void UpdateScreenScale();
    // Fits lengthMm into pixels: sets PxPerMm, derives Zoom from it and returns Zoom.
    float SetScaleToFit(int lengthMm, int pixels);

    // Sheet millimetres to printer pixels of the printable area (no calibration).
    int MmToPrnX(double mm) const;
    int MmToPrnY(double mm) const;

    // Preview pixels of a sheet position (no correction, no margin).
    int MmToScreenX(double mm) const;
    int MmToScreenY(double mm) const;

    // Text stands on its line: the bottom edge of the text cell lies on Y.
    void TextOutMm(Canvas &canvas, int X, const QString &text, double Y) const;
    void TextOutCenteredMm(Canvas &canvas, int X, const QString &text, double Y) const;
    void TextOutInLineMm(Canvas &canvas, const TLineSpan &span, const QString &text) const;
    void LineMm(Canvas &canvas, int X1, double Y1, int X2, double Y2) const;

    // Printer pen moves with the corrections, whatever the output mode.
    void MoveToMm(Canvas &canvas, int X, double Y) const;
    void LineToMm(Canvas &canvas, int X, double Y) const;

private:
    int textTop(int textHeight, double Y) const;
};

} // namespace blankomat
