#include "layout/CenteredImgLine.h"

#include "layout/CenterSlider.h"
#include "layout/ElementHints.h"
#include "layout/PixelsToMm.h"
#include "render/MmDrawing.h"

namespace blankomat {

TCenteredImgLine::TCenteredImgLine(const QString &AName, TPart APart,
                                   TCenterSlider *CenterSlider, int ALength,
                                   const QString &LineHint, const MmDrawing *drawing,
                                   QWidget *parent)
    : TImgLine(AName, APart, ALength, LineHint, drawing, parent)
    , FAssocSlider(CenterSlider)
{
    // Setting X here also rebuilds the hint, now with the constant part and in this class's
    // form (the base constructor could only call the base UpdateHint).
    const int centre = CenterSlider
        ? PixelsToMm(CenterSlider->x() + TCenterSlider::BarOffsetPx, Drawing().PxPerMmX)
        : 0;
    SetCenterX(centre);
    setCursor(Qt::SizeVerCursor);
}

void TCenteredImgLine::SetCenterX(int v)
{
    FCenterX = v;
    SetX(v - FLmm / 2);  // C++ division truncates toward zero, as wanted
}

void TCenteredImgLine::UpdateHint()
{
    SetHint(ElementHints::CenteredLineHint(FConstHint, FYmm));
}

} // namespace blankomat
