#pragma once

#include <QString>

namespace blankomat {

class MmDrawing;
struct CalibrationSettings;

// The arithmetic of the printer calibration. The measurements and the corrections in force
// when the measured test sheet was printed are CalibrationSettings; the corrections themselves
// are the drawing layer's Xcorr and Ycorr.
//
// A test sheet is printed with the corrections of its time, so its marks already carry them;
// what the user measures is the error that remains. Adding the corrections of the sheet's time
// to that error refines the calibration instead of replacing it, and measuring a sheet of a
// calibrated printer gives back the same correction.
namespace PrinterCalibration {

// Nominal mark centres, mm from the paper's left and top edges.
constexpr int Mark1Mm = 50;
constexpr int Mark2Mm = 120;

struct Corrections
{
    float Xcorr = 0;  // mm
    float Ycorr = 0;
};

// The corrections from the measurements: the mean deviation of the two marks (or mark 2's
// alone) added to the corrections in force at the test print; double precision, stored single.
Corrections CalcCorrection(const CalibrationSettings &calibration);
// The test sheet has just been printed with the drawing's corrections.
void RememberTestPrint(CalibrationSettings &calibration, const MmDrawing &drawing);
// Nominal measurements and nothing in force at the test print (the corrections they give
// are zero).
void ZeroMeasurements(CalibrationSettings &calibration);
// The corrections into the drawing layer.
void apply(const Corrections &corrections, MmDrawing &drawing);

// "Коррекция по горизонтали: -1,5 мм" / "Коррекция по вертикали: ...".
QString XcorrText(float xcorr);
QString YcorrText(float ycorr);

} // namespace PrinterCalibration
} // namespace blankomat
