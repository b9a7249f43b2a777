#pragma once

namespace blankomat {

// The printer calibration apart from the corrections themselves, which the drawing layer
// holds (MmDrawing::Xcorr and Ycorr) because every printed text and line goes through it.
// The window keeps one copy; the settings store saves and restores it.
struct CalibrationSettings
{
    // Where the two test marks were measured, in millimetres from the paper's left and top
    // edges (nominal: mark 1 at 50/50, mark 2 at 120/120).
    double XFact1 = 50;
    double YFact1 = 50;
    double XFact2 = 120;
    double YFact2 = 120;
    bool Cross2Only = true;
    // The corrections that were in force when the test sheet was printed: the marks on
    // that sheet are shifted by them.
    float TestXcorr = 0;
    float TestYcorr = 0;

    bool operator==(const CalibrationSettings &) const = default;
};

} // namespace blankomat
