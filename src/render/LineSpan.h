#pragma once

namespace blankomat {

// The geometry of one layout line on the sheet, in millimetres from its top-left corner.
struct TLineSpan
{
    int X = 0;       // whole millimetres
    int Length = 0;  // whole millimetres
    double Y = 0;    // millimetres, with fractions (keyboard steps of 0.2 mm)
};

} // namespace blankomat
