#pragma once

namespace blankomat {

// The printer's unprintable margins, in inches. Only Left and Top move the drawing.
struct TPrinterMargins
{
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

} // namespace blankomat
