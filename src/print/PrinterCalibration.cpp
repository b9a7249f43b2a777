/*
 * Turns the user's measurements of a printed test sheet into the drawing layer's Xcorr and Ycorr,
 * and records the corrections each sheet was printed with, so that the next measurement refines
 * them. It also formats the corrections for display.
 */
#include "print/PrinterCalibration.h"

#include "render/CalibrationSettings.h"
#include "render/MmDrawing.h"
#include "util/TextFormat.h"

namespace blankomat::PrinterCalibration {

Corrections CalcCorrection(const CalibrationSettings &c)
{
    const double d1x = Mark1Mm - c.XFact1;
    const double d2x = Mark2Mm - c.XFact2;
    const double d1y = Mark1Mm - c.YFact1;
    const double d2y = Mark2Mm - c.YFact2;
    // Example: marks measured at 51 and 121 mm deviate by -1 and -1, so the mean is -1; with
    // TestXcorr 0.5 in force at the test print, the new Xcorr is -0.5.
    const double dx = c.Cross2Only ? d2x : (d1x + d2x) / 2;
    const double dy = c.Cross2Only ? d2y : (d1y + d2y) / 2;
    return {static_cast<float>(c.TestXcorr + dx), static_cast<float>(c.TestYcorr + dy)};
}

void RememberTestPrint(CalibrationSettings &calibration, const MmDrawing &drawing)
{
    calibration.TestXcorr = drawing.Xcorr;
    calibration.TestYcorr = drawing.Ycorr;
}

void ZeroMeasurements(CalibrationSettings &c)
{
    c.XFact1 = c.YFact1 = Mark1Mm;
    c.XFact2 = c.YFact2 = Mark2Mm;
    c.TestXcorr = c.TestYcorr = 0;
}

void apply(const Corrections &corrections, MmDrawing &drawing)
{
    drawing.Xcorr = corrections.Xcorr;
    drawing.Ycorr = corrections.Ycorr;
}

QString XcorrText(float xcorr)
{
    return TextFormat::format(QStringLiteral("Коррекция по горизонтали: %4.1F мм"), {double(xcorr)});
}

QString YcorrText(float ycorr)
{
    return TextFormat::format(QStringLiteral("Коррекция по вертикали: %4.1F мм"), {double(ycorr)});
}

} // namespace blankomat::PrinterCalibration
