/*
 * Treats the line's millimetre position and length as the source of truth and derives the widget's
 * pixel geometry from them through MmDrawing whenever one changes. Every X or Y change also
 * reformats the hint and the tool tip. Mouse events are only passed on as signals carrying the
 * line itself.
 */
#include "layout/ImgLine.h"

#include "layout/ElementHints.h"
#include "layout/ElementPictures.h"
#include "render/MmDrawing.h"

#include <QMouseEvent>

namespace blankomat {

TImgLine::TImgLine(const QString &AName, TPart APart, int ALength, const QString &LineHint,
                   const MmDrawing *drawing, QWidget *parent)
    : ImageControl(parent)
    , FDrawing(drawing)
{
    // The order matters: the first hint is built before the constant part is set, and a
    // centred line's constructor relies on X being set once more afterwards.
    resize(0, 0);
    SetStretch(true);
    SetTransparent(true);
    // During this constructor, the virtual call inside SetX reaches TImgLine::UpdateHint even for
    // a derived line, because the derived part does not exist yet.
    SetX(10);
    SetY(10.0);
    // SetLength ignores a value equal to the current one, so a length of 0 keeps the zero width
    // from resize(0, 0).
    SetLength(ALength);
    // The height is fixed at HeightPx whatever the scale, matching the picture's 9 rows.
    resize(width(), HeightPx);
    setObjectName(AName);
    FPart = APart;
    FIsDragging = false;
    hide();
    setCursor(Qt::SizeAllCursor);
    SetConstHint(LineHint);
    SetPicture(ElementPictures::Line());
}

int TImgLine::GetX() const
{
    return FXmm;
}

double TImgLine::GetY() const
{
    return FYmm;
}

void TImgLine::SetX(int v)
{
    FXmm = v;
    move(leftPx(), y());
    UpdateHint();
}

void TImgLine::SetY(double v)
{
    if (v == FYmm)
        return;
    FYmm = v;
    move(x(), topPx());
    UpdateHint();
}

void TImgLine::SetLength(int v)
{
    if (v == FLmm)
        return;
    FLmm = v;
    resize(widthPx(), height());
}

void TImgLine::SetConstHint(const QString &v)
{
    if (v != FConstHint)
        FConstHint = ElementHints::LineConstPart(v);
}

void TImgLine::UpdateHint()
{
    SetHint(ElementHints::LineHint(FConstHint, FXmm, FYmm));
}

void TImgLine::SetHint(const QString &hint)
{
    FHint = hint;
    setToolTip(ElementHints::ToolTipFor(hint));
}

void TImgLine::ReScale()
{
    setGeometry(leftPx(), topPx(), widthPx(), HeightPx);
}

TLineSpan TImgLine::GetLineSpan() const
{
    return TLineSpan{GetX(), FLmm, GetY()};
}

void TImgLine::SetBlack()
{
    QImage picture = ElementPictures::LineBlackMarked();
    // The focus dots are added before the picture is set, so a selected line shows both the dark
    // end ticks and the dotted border.
    ElementPictures::InvertFocusRect(picture);
    SetPicture(picture);
}

void TImgLine::SetGrey()
{
    SetPicture(ElementPictures::Line());
}

int TImgLine::leftPx() const
{
    return FDrawing->MmToScreenX(FXmm);
}

int TImgLine::topPx() const
{
    // Shifting the top up by RowOffsetPx puts picture row 4 on Y's pixel row. If Y maps to pixel
    // 200, the widget top is 196 and row 4 lands on 200.
    return FDrawing->MmToScreenY(FYmm) - RowOffsetPx;
}

int TImgLine::widthPx() const
{
    return FDrawing->MmToScreenX(FLmm);
}

void TImgLine::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(this, event->button(), event->position().toPoint());
}

void TImgLine::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(this, event->buttons(), event->position().toPoint());
}

void TImgLine::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(this, event->button(), event->position().toPoint());
}

} // namespace blankomat
