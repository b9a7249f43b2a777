#pragma once

#include "layout/ImgLine.h"

#include <QPointer>

namespace blankomat {

class TCenterSlider;

// A layout line centred on a page-centre slider: X = centre - Length div 2, so only Y is the
// user's. Its hint leaves out the horizontal position.
class TCenteredImgLine : public TImgLine
{
    Q_OBJECT

public:
    // Takes its first centre from the slider's current position; with no slider the centre is 0.
    TCenteredImgLine(const QString &AName, TPart APart, TCenterSlider *CenterSlider, int ALength,
                     const QString &LineHint, const MmDrawing *drawing, QWidget *parent = nullptr);

    TCenterSlider *AssocSlider() const { return FAssocSlider; }

    int CenterX() const { return FCenterX; }
    // Centres the line on v (whole mm); the division truncates toward zero.
    void SetCenterX(int v);

    void UpdateHint() override;
    bool XIsFree() const override { return false; }

private:
    int FCenterX = 0;
    QPointer<TCenterSlider> FAssocSlider;
};

} // namespace blankomat
