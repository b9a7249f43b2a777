/*
 * Gives a line whose Y comes from its leader a horizontal-resize cursor, and reads its Y from that
 * leader rather than from the stored value.
 */
#include "layout/YLnkImgLine.h"

namespace blankomat {

TYLnkImgLine::TYLnkImgLine(const QString &AName, TPart APart, TImgLine *AssocImgLine,
                           int ALength, const QString &LineHint, const MmDrawing *drawing,
                           QWidget *parent)
    : TImgLine(AName, APart, ALength, LineHint, drawing, parent)
    , FAssocIL(AssocImgLine)
{
    // Only X can be dragged, so the cursor offers horizontal moves.
    setCursor(Qt::SizeHorCursor);
}

double TYLnkImgLine::GetY() const
{
    return FAssocIL ? FAssocIL->Y() : 0.0;
}

} // namespace blankomat
