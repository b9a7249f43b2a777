/*
 * Computes the preview's geometry: sheet sizes in millimetres, their pixel size at the drawing's
 * scale, clamping and stepping of the zoom track bar, the zoom status text, and the fit of a sheet
 * into the visible area. FitPage is the only function that changes state: it writes the track
 * bar's zoom back into the drawing and refreshes its screen scale.
 */
#include "render/PreviewGeometry.h"

#include "render/MmDrawing.h"
#include "util/Rounding.h"

#include <QtGlobal>

namespace blankomat::PreviewGeometry {

QSize PageSizeMm(TPart page)
{
    return page == pTitul ? QSize(220, 155) : QSize(290, 205);
}

QSize SheetPixels(QSize sizeMm, const MmDrawing &drawing)
{
    // Millimetres are widened to long double before they are multiplied by the per-axis pixel
    // scale.
    return {Round(static_cast<long double>(sizeMm.width()) * drawing.PxPerMmX),
            Round(static_cast<long double>(sizeMm.height()) * drawing.PxPerMmY)};
}

int ClampZoomPercent(int percent)
{
    return qBound(ZoomMin, percent, ZoomMax);
}

int ZoomPercent(float zoom)
{
    return ClampZoomPercent(Round(static_cast<long double>(zoom) * 100));
}

int ZoomStep(int percent, int direction)
{
    // Only the sign of direction counts, so a wheel delta of 120 or 480 moves one step of 10, and
    // 0 leaves the percent unchanged.
    const int step = direction > 0 ? ZoomLineStep : direction < 0 ? -ZoomLineStep : 0;
    return ClampZoomPercent(percent + step);
}

int WheelZoomStep(int percent, int angleDelta)
{
    return ZoomStep(percent, angleDelta);
}

QString ZoomText(float zoom)
{
    // Whole percent with halves away from zero, as the status text has always been formatted.
    const long double percent = static_cast<long double>(zoom) * 100;
    // The cast truncates toward zero, so adding ±0.5 first rounds halves away from zero: a zoom of
    // 0.875 gives 87.5, which becomes 88.
    const long long whole = static_cast<long long>(percent < 0 ? percent - 0.5L : percent + 0.5L);
    return QStringLiteral("Масштаб %1%").arg(whole);
}

FitResult FitPage(MmDrawing &drawing, QSize visibleArea, QPoint panelOffset, QSize sheetMm)
{
    const long double aspect = static_cast<long double>(sheetMm.width()) / sheetMm.height();
    const long double areaRatio = static_cast<long double>(visibleArea.width()) / visibleArea.height();
    QSize panel;
    // Example: an area of 1000x500 with offset (10,10) and a 290x205 sheet gives an aspect of
    // about 1.415 and an area ratio of 2. The panel is bound by height: 480 high and Round(679.02)
    // = 679 wide.
    if (areaRatio >= aspect) {
        panel.setHeight(visibleArea.height() - 2 * panelOffset.y());
        panel.setWidth(Round(aspect * panel.height()));
    } else {
        panel.setWidth(visibleArea.width() - 2 * panelOffset.x());
        panel.setHeight(Round(panel.width() / aspect));
    }
    // A window squeezed to nothing still gets a drawable panel (and the smallest zoom).
    panel = panel.expandedTo(QSize(1, 1));
    const float fitZoom = drawing.SetScaleToFit(sheetMm.height(), panel.height());
    // A fit below 40 % is drawn at 40 %, so the drawing's Zoom can differ from the returned
    // fitZoom.
    const int percent = ZoomPercent(fitZoom);
    drawing.Zoom = percent / 100.0f;
    drawing.UpdateScreenScale();
    return {panel, fitZoom, percent};
}

} // namespace blankomat::PreviewGeometry
