#pragma once

#include "data/Part.h"

#include <QPoint>
#include <QSize>
#include <QString>

namespace blankomat {

class MmDrawing;

// The arithmetic of the true-to-scale preview: sheet sizes, the sheet in preview pixels at a
// zoom, the zoom that fits a sheet into the visible area, the track bar's limits and the zoom
// text. Pure functions over the drawing layer's scale; the window applies the results.
namespace PreviewGeometry {

// The zoom track bar, in percent.
constexpr int ZoomMin = 40;
constexpr int ZoomMax = 200;
constexpr int ZoomInitial = 100;
constexpr int ZoomLineStep = 10;
constexpr int ZoomPageStep = 50;

// The sheet of a page in whole millimetres: 220 x 155 for the title page, 290 x 205 for the
// appendix front and back (and for any other value).
QSize PageSizeMm(TPart page);
// The sheet in preview pixels at the drawing's current scale: Round(mm x PxPerMm).
QSize SheetPixels(QSize sizeMm, const MmDrawing &drawing);

// A track-bar position kept within 40..200.
int ClampZoomPercent(int percent);
// The position a zoom (1.0 = 100 %) gives the track bar: rounded to whole percent, clamped.
int ZoomPercent(float zoom);
// The track-bar position after one zoom step (+10 / -10), clamped; also the Ctrl + wheel step,
// given the wheel's angle delta (positive = turned away from the user).
int ZoomStep(int percent, int direction);
int WheelZoomStep(int percent, int angleDelta);

// "Масштаб 87%": the zoom in whole percent, for the status bar and the track bar's hint.
QString ZoomText(float zoom);

struct FitResult
{
    QSize panel;      // the panel that fits the visible area, px
    float fitZoom;    // the zoom that panel gives (SetScaleToFit of the sheet's height)
    int zoomPercent;  // what the track bar takes of it: rounded and clamped to 40..200
};

// Fits a sheet into the scroll box's visible area (client size with the scroll bars hidden,
// px); panelOffset is the panel's left and top offset in the box. When the area is at least
// as wide in proportion as the sheet the panel takes the full height, otherwise the full
// width. The drawing ends at the track bar's zoom (zoomPercent / 100) with its scale updated.
FitResult FitPage(MmDrawing &drawing, QSize visibleArea, QPoint panelOffset, QSize sheetMm);

} // namespace PreviewGeometry

} // namespace blankomat
