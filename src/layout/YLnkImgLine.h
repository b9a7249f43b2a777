#pragma once

#include "layout/ImgLine.h"

#include <QPointer>

namespace blankomat {

// A layout line whose Y follows another line (only X is the user's). It keeps its own stored Y
// as well, which the catalogue's link propagation keeps equal to the leader's; Y reads the
// leader directly, and reads 0 when the leader is missing. The hint shows the stored value.
class TYLnkImgLine : public TImgLine
{
    Q_OBJECT

public:
    TYLnkImgLine(const QString &AName, TPart APart, TImgLine *AssocImgLine, int ALength,
                 const QString &LineHint, const MmDrawing *drawing, QWidget *parent = nullptr);

    TImgLine *AssocIL() const { return FAssocIL; }

    double GetY() const override;
    bool YIsFree() const override { return false; }

private:
    // Guarded, so a leader destroyed first reads as a missing one.
    QPointer<TImgLine> FAssocIL;
};

} // namespace blankomat
