/*
 * A draggable page-centre marker: the constructor sets the arrows picture, places the widget so
 * that its bar column sits on the centre's screen x at the top of the panel, and hides it. The
 * centre in millimetres is derived from the widget's x at every call, and SetCenterMm moves the
 * widget and rebuilds the hint from it. Mouse events only become signals, so the window decides
 * what a drag does.
 */
#include "layout/CenterSlider.h"

#include "layout/ElementHints.h"
#include "layout/ElementPictures.h"
#include "layout/PixelsToMm.h"
#include "render/MmDrawing.h"

#include <QMouseEvent>

namespace blankomat {

TCenterSlider::TCenterSlider(const QString &AName, TPart APart, int XofCenter,
                             const QString &SliderHint, const MmDrawing *drawing,
                             QWidget *parent)
    : ImageControl(parent)
    , FDrawing(drawing)
{
    // As for the lines, the order is kept: the first hint is made before the constant text
    // is set.
    SetPicture(ElementPictures::Arrows());
    SetAutoSize(true);
    setObjectName(AName);
    FPart = APart;
    SetCenterMm(XofCenter);
    // Pins the slider to the top, since SetCenterMm keeps the current y.
    move(x(), 0);
    FConstHint = SliderHint;
    FIsDragging = false;
    setCursor(Qt::SizeHorCursor);
    hide();
}

int TCenterSlider::CenterMm() const
{
    // Adding BarOffsetPx reads the bar's column, not the left edge: with x at 84 the bar lies at
    // pixel 100, which PixelsToMm turns into millimetres at the drawing's scale.
    return PixelsToMm(x() + BarOffsetPx, FDrawing->PxPerMmX);
}

void TCenterSlider::SetCenterMm(int v)
{
    move(FDrawing->MmToScreenX(v) - BarOffsetPx, y());
    // The hint shows the centre as read back from the new position.
    setHint(ElementHints::SliderHint(FConstHint, CenterMm()));
}

void TCenterSlider::SetFocusRectShown(bool shown)
{
    // An unchanged state skips rebuilding the picture.
    if (shown == FFocusRectShown)
        return;
    FFocusRectShown = shown;
    // A fresh picture each time, so turning the rectangle off restores the plain arrows.
    QImage picture = ElementPictures::Arrows();
    if (shown)
        ElementPictures::InvertFocusRect(picture);
    SetPicture(picture);
}

void TCenterSlider::setHint(const QString &hint)
{
    FHint = hint;
    setToolTip(ElementHints::ToolTipFor(hint));
}

void TCenterSlider::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(this, event->button(), event->position().toPoint());
}

void TCenterSlider::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(this, event->buttons(), event->position().toPoint());
}

void TCenterSlider::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(this, event->button(), event->position().toPoint());
}

} // namespace blankomat
