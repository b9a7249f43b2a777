#include "print/PrinterCalibration.h"

#include "render/MmDrawing.h"
#include "util/TextFormat.h"

namespace blankomat {

void PrinterCalibration::RememberTestPrint()
{
    XcorrAtTestPrint = Xcorr;
    YcorrAtTestPrint = Ycorr;
}

void PrinterCalibration::CalcCorrection()
{
    const double d1x = Mark1Mm - XFact1;
    const double d2x = Mark2Mm - XFact2;
    const double d1y = Mark1Mm - YFact1;
    const double d2y = Mark2Mm - YFact2;
    const double dx = Cross2Only ? d2x : (d1x + d2x) / 2;
    const double dy = Cross2Only ? d2y : (d1y + d2y) / 2;
    Xcorr = static_cast<float>(XcorrAtTestPrint + dx);
    Ycorr = static_cast<float>(YcorrAtTestPrint + dy);
}

void PrinterCalibration::ZeroCorrection()
{
    XFact1 = YFact1 = Mark1Mm;
    XFact2 = YFact2 = Mark2Mm;
    XcorrAtTestPrint = YcorrAtTestPrint = 0;
    CalcCorrection();
}

void PrinterCalibration::applyTo(MmDrawing &drawing) const
{
    drawing.Xcorr = Xcorr;
    drawing.Ycorr = Ycorr;
}

QString PrinterCalibration::XcorrText(float xcorr)
{
    return TextFormat::format(QStringLiteral("Коррекция по горизонтали: %4.1F мм"), {double(xcorr)});
}

QString PrinterCalibration::YcorrText(float ycorr)
{
    return TextFormat::format(QStringLiteral("Коррекция по вертикали: %4.1F мм"), {double(ycorr)});
}

} // namespace blankomat
