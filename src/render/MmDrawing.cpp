/*
 * Converts sheet millimetres to device pixels and draws text and lines through a Canvas in one of
 * two modes. In preview mode, pixels come from the zoom-derived scale alone. In printer mode, the
 * millimetres are turned into inches, the printable-area margin is subtracted and the result is
 * multiplied by the printer resolution, with the calibration shift added for text and lines. Text
 * is placed so that the bottom of its cell lies on the given Y. UpdateScreenScale must run after
 * Zoom or ScreenDpi change, while SetScaleToFit sets the scale directly and derives Zoom from it.
 */
#include "render/MmDrawing.h"

#include "render/Canvas.h"
#include "util/Rounding.h"

namespace blankomat {

MmDrawing::MmDrawing(double screenDpi)
    : ScreenDpi(screenDpi)
{
    UpdateScreenScale();
}

void MmDrawing::UpdateScreenScale()
{
    // For example, 96 dpi at zoom 1.5 gives 144 / 25.4, about 5.67 pixels per millimetre.
    PxPerMmX = PxPerMmY = static_cast<float>(ScreenDpi * static_cast<long double>(Zoom) / MmPerInch);
}

float MmDrawing::SetScaleToFit(int lengthMm, int pixels)
{
    PxPerMmX = PxPerMmY = static_cast<float>(static_cast<long double>(pixels) / lengthMm);
    // Zoom is derived from the stored float scale, so a later UpdateScreenScale gives back about
    // the same scale: 210 mm into 1190 px is about 5.67 px/mm and zoom 1.5 at 96 dpi.
    Zoom = static_cast<float>(static_cast<long double>(PxPerMmX) * MmPerInch / ScreenDpi);
    return Zoom;
}

int MmDrawing::MmToPrnX(double mm) const
{
    // Margins are in inches, subtracted after the millimetres are turned into inches. For example,
    // 25.4 mm with a 0.1 inch left margin at 600 dpi gives (1 − 0.1) × 600 = 540.
    return Round((mm / MmPerInch - PrinterMargins.Left) * PrinterDpiX);
}

int MmDrawing::MmToPrnY(double mm) const
{
    return Round((mm / MmPerInch - PrinterMargins.Top) * PrinterDpiY);
}

int MmDrawing::MmToScreenX(double mm) const
{
    return Round(static_cast<long double>(mm) * PxPerMmX);
}

int MmDrawing::MmToScreenY(double mm) const
{
    return Round(static_cast<long double>(mm) * PxPerMmY);
}

int MmDrawing::textTop(int textHeight, double Y) const
{
    if (OutputMode == TOutputMode::Printer)
        return MmToPrnY(Y + static_cast<long double>(Ycorr)) - textHeight;
    return MmToScreenY(Y) - textHeight;
}

void MmDrawing::TextOutMm(Canvas &canvas, int X, const QString &text, double Y) const
{
    const QSize extent = canvas.textExtent(text);
    const int left = OutputMode == TOutputMode::Printer
        ? MmToPrnX(X + static_cast<long double>(Xcorr))
        : MmToScreenX(X);
    canvas.textOut(left, textTop(extent.height(), Y), text);
}

void MmDrawing::TextOutCenteredMm(Canvas &canvas, int X, const QString &text, double Y) const
{
    const QSize extent = canvas.textExtent(text);
    const long double halfWidth = extent.width() / 2.0L;
    const int left = OutputMode == TOutputMode::Printer
        ? MmToPrnX(X + static_cast<long double>(Xcorr)) - Round(halfWidth)
        : Round(static_cast<long double>(X) * PxPerMmX - halfWidth);
    canvas.textOut(left, textTop(extent.height(), Y), text);
}

void MmDrawing::TextOutInLineMm(Canvas &canvas, const TLineSpan &span, const QString &text) const
{
    const QSize extent = canvas.textExtent(text);
    const long double halfWidth = extent.width() / 2.0L;
    int left;
    if (OutputMode == TOutputMode::Printer) {
        // Half the line length is rounded to printer pixels first, then half the text width is
        // taken off, so the text centres on the span's midpoint.
        const int halfLength = Round(span.Length / 2.0L / MmPerInch * PrinterDpiX);
        left = MmToPrnX(span.X + static_cast<long double>(Xcorr)) + Round(halfLength - halfWidth);
    } else {
        left = Round(static_cast<long double>(span.X) * PxPerMmX
                     + static_cast<long double>(span.Length) * PxPerMmX / 2 - halfWidth);
    }
    canvas.textOut(left, textTop(extent.height(), span.Y), text);
}

void MmDrawing::LineMm(Canvas &canvas, int X1, double Y1, int X2, double Y2) const
{
    // In printer mode, lines go through the pen moves and so take the calibration.
    if (OutputMode == TOutputMode::Printer) {
        MoveToMm(canvas, X1, Y1);
        LineToMm(canvas, X2, Y2);
        return;
    }
    canvas.moveTo(MmToScreenX(X1), MmToScreenY(Y1));
    canvas.lineTo(MmToScreenX(X2), MmToScreenY(Y2));
}

void MmDrawing::MoveToMm(Canvas &canvas, int X, double Y) const
{
    canvas.moveTo(MmToPrnX(X + static_cast<long double>(Xcorr)), MmToPrnY(Y + static_cast<long double>(Ycorr)));
}

void MmDrawing::LineToMm(Canvas &canvas, int X, double Y) const
{
    canvas.lineTo(MmToPrnX(X + static_cast<long double>(Xcorr)), MmToPrnY(Y + static_cast<long double>(Ycorr)));
}

} // namespace blankomat
