#pragma once

#include "render/BlankScan.h"

#include <QPointF>

namespace blankomat {

// A scan of an empty blank with where it lies: its top-left corner offsetMm from the sheet's.
struct PlacedScan
{
    BlankScan scan;
    QPointF offsetMm;
};

} // namespace blankomat
