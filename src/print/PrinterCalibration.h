#pragma once

#include <QString>

namespace blankomat {

class MmDrawing;

// The printer calibration: the two test marks' measured distances from the paper's left and
// top edges, the corrections derived from them, and the corrections that were in force when
// the measured sheet was printed. Plain values: the window owns one and the settings store
// copies it in and out.
//
// A test sheet is printed with the corrections of its time, so its marks already carry them;
// what the user measures is the error that remains. Adding the corrections of the sheet's time
// to that error refines the calibration instead of replacing it, and measuring a sheet of a
// calibrated printer gives back the same correction.
struct PrinterCalibration
{
    // Nominal mark centres, mm from the paper's left and top edges.
    static constexpr int Mark1Mm = 50;
    static constexpr int Mark2Mm = 120;

    float Xcorr = 0;   // mm, added to every printed text and line position
    float Ycorr = 0;
    double XFact1 = Mark1Mm;  // measured, mm, one decimal
    double YFact1 = Mark1Mm;
    double XFact2 = Mark2Mm;
    double YFact2 = Mark2Mm;
    bool Cross2Only = true;   // only mark 2 is printed and measured
    float XcorrAtTestPrint = 0;  // corrections in force when the test sheet was printed
    float YcorrAtTestPrint = 0;

    // The test sheet has just been printed with the corrections now in force.
    void RememberTestPrint();
    // The corrections from the measurements: the mean deviation of the two marks (or mark 2's
    // alone) added to the corrections in force at the test print.
    void CalcCorrection();
    // Nominal measurements, no correction, nothing in force at the test print.
    void ZeroCorrection();
    // The corrections into the drawing layer for the printer page.
    void applyTo(MmDrawing &drawing) const;

    // "Коррекция по горизонтали: -1,5 мм" / "Коррекция по вертикали: ...".
    static QString XcorrText(float xcorr);
    static QString YcorrText(float ycorr);
};

} // namespace blankomat
