#pragma once

namespace blankomat {

// How far a sheet's cells reach: the last row and column that hold a cell (1-based), or 0.
struct SheetExtent
{
    int rows = 0;
    int columns = 0;
};

} // namespace blankomat
