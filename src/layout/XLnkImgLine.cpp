/*
 * Gives a line whose X comes from its leader a vertical-resize cursor, and reads its X from that
 * leader rather than from the stored value.
 */
#include "layout/XLnkImgLine.h"

namespace blankomat {

TXLnkImgLine::TXLnkImgLine(const QString &AName, TPart APart, TImgLine *AssocImgLine,
                           int ALength, const QString &LineHint, const MmDrawing *drawing,
                           QWidget *parent)
    : TImgLine(AName, APart, ALength, LineHint, drawing, parent)
    , FAssocIL(AssocImgLine)
{
    // Only Y can be dragged, so the cursor offers vertical moves.
    setCursor(Qt::SizeVerCursor);
}

int TXLnkImgLine::GetX() const
{
    return FAssocIL ? FAssocIL->X() : 0;
}

} // namespace blankomat
