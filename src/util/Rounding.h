#pragma once

#include <cfenv>
#include <cmath>

namespace blankomat {

// Delphi-style Round: nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Takes long double so that products computed in extended precision are rounded once.
inline int Round(long double value)
{
    return static_cast<int>(std::nearbyint(value));  // FE_TONEAREST is the default mode
}

// Delphi's Trunc: toward zero.
inline int Trunc(long double value)
{
    return static_cast<int>(value);
}

} // namespace blankomat
