#pragma once

#include "layout/ImgLine.h"

#include <QPointer>

namespace blankomat {

// A layout line whose X follows another line (only Y is the user's). It keeps its own stored X
// as well, which the catalogue's link propagation keeps equal to the leader's; X reads the
// leader directly, and reads 0 when the leader is missing. The hint shows the stored value.
class TXLnkImgLine : public TImgLine
{
    Q_OBJECT

public:
    TXLnkImgLine(const QString &AName, TPart APart, TImgLine *AssocImgLine, int ALength,
                 const QString &LineHint, const MmDrawing *drawing, QWidget *parent = nullptr);

    TImgLine *AssocIL() const { return FAssocIL; }

    int GetX() const override;
    bool XIsFree() const override { return false; }

private:
    // Guarded, so a leader destroyed first reads as a missing one.
    QPointer<TImgLine> FAssocIL;
};

} // namespace blankomat
