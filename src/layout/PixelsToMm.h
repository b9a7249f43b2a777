#pragma once

#include "util/Rounding.h"

namespace blankomat {

// A preview pixel position in whole millimetres at the given scale (pixels per millimetre),
// rounded halves to even. A scale that is not yet set reads as position 0 rather than
// dividing by zero.
inline int PixelsToMm(int pixels, float pxPerMm)
{
    if (!(pxPerMm > 0))
        return 0;
    return Round(static_cast<long double>(pixels) / pxPerMm);
}

} // namespace blankomat
