/*
 * Turns mouse and key input on the preview into layout edits. The constructor connects the
 * catalogue's line and slider signals and the QR element's signals to the handlers. A press
 * records the pointer offset (X0, Y0) and where the element stood. Moves then reposition the
 * element, and a release that changed its position passes it to ElementMoved, which pushes one
 * undo record built from that start and announces the move. Arrow-key nudges take the same path
 * through rememberMoveStart, the setters keep at most one element active, and StatusText reports
 * whichever one is.
 */
#include "app/LayoutEditor.h"

#include "app/ImageLayer.h"
#include "layout/CenterSlider.h"
#include "layout/CenteredImgLine.h"
#include "layout/ImgLine.h"
#include "layout/ImgQR.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutUndo.h"
#include "render/MmDrawing.h"
#include "util/Rounding.h"
#include "util/TextFormat.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace blankomat {

namespace {

// Patterns filled by TextFormat::format in StatusText, which passes as many arguments as each
// pattern has placeholders, in their order.
const char16_t CentredLineStatus[] = u"Активная линия - сверху: %4.1F мм";
const char16_t LineStatus[] = u"Активная линия - слева: %D мм; сверху: %4.1F мм";
const char16_t QRStatus[] = u"QR-код - слева: %D мм; сверху: %4.1F мм";
const char16_t SliderStatus[] = u"%S - слева %D мм";

QString text(const char16_t *pattern)
{
    return QString::fromUtf16(pattern);
}

// Pixels become rounded whole millimetres, and a scale that is zero, negative or NaN gives 0
// instead of being divided by; for example 118 px at 11.8 px/mm gives 10 mm.
int toMm(long double pixels, float pxPerMm)
{
    if (!(pxPerMm > 0))
        return 0;
    return Round(pixels / pxPerMm);
}

} // namespace

LayoutEditor::LayoutEditor(LayoutCatalogue *catalogue, TImgQR *qr, const MmDrawing *drawing,
                           LayoutUndo *undo, QWidget *panelPreview, QScrollArea *scrollBox,
                           QObject *parent)
    : QObject(parent)
    , FCatalogue(catalogue)
    , FQR(qr)
    , FDrawing(drawing)
    , FUndo(undo)
    , FPanelPreview(panelPreview)
    , FScrollBox(scrollBox)
{
    connect(catalogue, &LayoutCatalogue::lineMousePressed, this, &LayoutEditor::ImgLineMouseDown);
    connect(catalogue, &LayoutCatalogue::lineMouseMoved, this, &LayoutEditor::ImgLineMouseMove);
    connect(catalogue, &LayoutCatalogue::lineMouseReleased, this, &LayoutEditor::ImgLineMouseUp);
    connect(catalogue, &LayoutCatalogue::sliderMousePressed, this, &LayoutEditor::SliderMouseDown);
    connect(catalogue, &LayoutCatalogue::sliderMouseMoved, this, &LayoutEditor::SliderMouseMove);
    connect(catalogue, &LayoutCatalogue::sliderMouseReleased, this, &LayoutEditor::SliderMouseUp);
    if (qr) {
        connect(qr, &TImgQR::mousePressed, this, &LayoutEditor::ImgQRMouseDown);
        connect(qr, &TImgQR::mouseMoved, this, &LayoutEditor::ImgQRMouseMove);
        connect(qr, &TImgQR::mouseReleased, this, &LayoutEditor::ImgQRMouseUp);
    }
}

// ---------------------------------------------------------------------------------------------
// Selection

TImgLine *LayoutEditor::ActiveLine() const
{
    return FActiveLine;
}

TCenterSlider *LayoutEditor::ActiveSlider() const
{
    return FActiveSlider;
}

bool LayoutEditor::QRActive() const
{
    return FQR && FQR->IsActive();
}

void LayoutEditor::focusPanel()
{
    if (FPanelPreview)
        FPanelPreview->setFocus(Qt::OtherFocusReason);
}

// Every line is greyed before the new one turns black, even when the same line is set again. The
// other setters are called here only with null or false, which does nothing inside them that calls
// back, so the three setters never recurse. The signal fires only when the pointer really changed.
void LayoutEditor::SetActiveLine(TImgLine *line)
{
    for (TImgLine *each : FCatalogue->AllLines())
        each->SetGrey();
    const bool changed = FActiveLine != line;
    FActiveLine = line;
    if (line) {
        SetActiveSlider(nullptr);
        SetQRActive(false);
        focusPanel();
        line->SetBlack();
    }
    if (changed)
        emit activeElementChanged();
}

// Setting the same slider again returns at once without a signal; the old slider loses its focus
// rectangle before the new one shows it.
void LayoutEditor::SetActiveSlider(TCenterSlider *slider)
{
    if (slider == FActiveSlider)
        return;
    if (FActiveSlider)
        FActiveSlider->SetFocusRectShown(false);
    FActiveSlider = slider;
    if (slider) {
        SetActiveLine(nullptr);
        SetQRActive(false);
        focusPanel();
        slider->SetFocusRectShown(true);
    }
    emit activeElementChanged();
}

void LayoutEditor::SetQRActive(bool active)
{
    // Returns when there is no QR element or its state already matches, so no signal is sent for a
    // no-op; otherwise the panel takes the focus both on activation and on deactivation.
    if (!FQR || FQR->IsActive() == active)
        return;
    if (active) {
        SetActiveLine(nullptr);
        SetActiveSlider(nullptr);
    }
    focusPanel();
    FQR->SetActive(active);
    emit activeElementChanged();
}

void LayoutEditor::ClearSelection()
{
    SetActiveLine(nullptr);
    SetActiveSlider(nullptr);
    SetQRActive(false);
}

// ---------------------------------------------------------------------------------------------
// Lines

void LayoutEditor::ImgLineMouseDown(TImgLine *line, Qt::MouseButton button, QPoint pos)
{
    // Any button selects the line, but only the left button starts a drag, recording the press
    // offset and the line's position in mm, which the release compares against and the undo record
    // stores.
    SetActiveLine(line);
    if (button == Qt::LeftButton) {
        line->SetIsDragging(true);
        X0 = pos.x();
        Y0 = pos.y();
        MoveStartX = line->X();
        MoveStartY = line->Y();
    } else {
        line->SetIsDragging(false);
    }
}

void LayoutEditor::ImgLineMouseMove(TImgLine *line, Qt::MouseButtons, QPoint pos)
{
    // A move back onto the press point, or a move without a left-button drag, changes nothing.
    if ((pos.x() == X0 && pos.y() == Y0) || !line->IsDragging())
        return;
    // Whole millimetres: the widget lands on a rounded pixel again, and its drawn row lies
    // RowOffsetPx below its top.
    if (line->XIsFree())
        line->SetX(toMm(static_cast<long double>(pos.x()) + line->x() - X0, FDrawing->PxPerMmX));
    // Each axis follows the pointer only while the line leaves it free. The press offset is taken
    // back out: a widget at y=200, pressed at 6 and now under the pointer at 18, stands at 212 px,
    // to which RowOffsetPx is added before the division by PxPerMmY.
    if (line->YIsFree())
        line->SetY(toMm(static_cast<long double>(pos.y()) + line->y() - Y0 + TImgLine::RowOffsetPx,
                        FDrawing->PxPerMmY));
    emit activeElementChanged();
}

void LayoutEditor::ImgLineMouseUp(TImgLine *line, Qt::MouseButton, QPoint)
{
    // Only a drag of this line has a start position of its own to compare with.
    if (line->IsDragging() && (line->X() != MoveStartX || line->Y() != MoveStartY))
        ElementMoved(line);
    // Cleared after every release, so a later move without a new press cannot drag the line.
    line->SetIsDragging(false);
}

// ---------------------------------------------------------------------------------------------
// QR element

void LayoutEditor::ImgQRMouseDown(Qt::MouseButton button, QPoint pos)
{
    if (!FQR)
        return;
    // As with lines, any button selects and only the left one drags; the QR element has no locked
    // axis and no row offset.
    SetQRActive(true);
    if (button == Qt::LeftButton) {
        FQR->SetIsDragging(true);
        X0 = pos.x();
        Y0 = pos.y();
        MoveStartX = FQR->X();
        MoveStartY = FQR->Y();
    } else {
        FQR->SetIsDragging(false);
    }
}

void LayoutEditor::ImgQRMouseMove(Qt::MouseButtons, QPoint pos)
{
    if (!FQR || (pos.x() == X0 && pos.y() == Y0) || !FQR->IsDragging())
        return;
    FQR->SetX(toMm(static_cast<long double>(pos.x()) + FQR->x() - X0, FDrawing->PxPerMmX));
    FQR->SetY(toMm(static_cast<long double>(pos.y()) + FQR->y() - Y0, FDrawing->PxPerMmY));
    emit activeElementChanged();
}

void LayoutEditor::ImgQRMouseUp(Qt::MouseButton, QPoint)
{
    if (!FQR)
        return;
    if (FQR->IsDragging() && (FQR->X() != MoveStartX || FQR->Y() != MoveStartY))
        ElementMoved(FQR);
    FQR->SetIsDragging(false);
}

// ---------------------------------------------------------------------------------------------
// Sliders

void LayoutEditor::SliderMouseDown(TCenterSlider *slider, Qt::MouseButton button, QPoint pos)
{
    SetActiveSlider(slider);
    if (button == Qt::LeftButton) {
        slider->SetIsDragging(true);
        X0 = pos.x();
        // A slider's start is kept in widget pixels plus its centre in mm for the undo record;
        // only X0 matters because a slider moves horizontally.
        rememberMoveStart(slider);
    } else {
        slider->SetIsDragging(false);
    }
}

void LayoutEditor::SliderMouseMove(TCenterSlider *slider, Qt::MouseButtons, QPoint pos)
{
    if (pos.x() == X0 || !slider->IsDragging())
        return;
    // Pixel by pixel; the centred lines follow only at the release.
    slider->move(pos.x() + slider->x() - X0, slider->y());
    emit activeElementChanged();
}

void LayoutEditor::SliderMouseUp(TCenterSlider *slider, Qt::MouseButton, QPoint)
{
    // A release without a drag does nothing, and a drag that ends on its start pixel clears the
    // drag but records no move.
    if (!slider->IsDragging())
        return;
    slider->SetIsDragging(false);
    if (slider->x() == MoveStartX)
        return;
    // The part's centres are stored before the snap; the undo record still gets MoveStartCenterMm
    // from the press.
    FCatalogue->StoreSliderCentres(slider->Part());
    // The slider snaps to the whole-millimetre centre it now stands for.
    slider->SetCenterMm(slider->CenterMm());
    ElementMoved(slider);
}

// ---------------------------------------------------------------------------------------------
// Panning

void LayoutEditor::ConnectPreviewImage(ImageLayer *imgPreview)
{
    FPreviewImage = imgPreview;
    // Positions arrive as floating-point and are rounded to whole pixels by toPoint before the
    // handlers see them.
    connect(imgPreview, &ImageLayer::mousePressed, this, [this](QMouseEvent *e) {
        ImgPreviewMouseDown(e->button(), e->position().toPoint());
    });
    connect(imgPreview, &ImageLayer::mouseMoved, this,
            [this](QMouseEvent *e) { ImgPreviewMouseMove(e->position().toPoint()); });
    connect(imgPreview, &ImageLayer::mouseReleased, this, [this](QMouseEvent *e) {
        ImgPreviewMouseUp(e->button(), e->position().toPoint());
    });
}

void LayoutEditor::ImgPreviewMouseDown(Qt::MouseButton button, QPoint pos)
{
    if (button != Qt::LeftButton)
        return;
    // X0 and Y0 now hold the press point in page-image pixels; only a left press starts panning.
    X0 = pos.x();
    Y0 = pos.y();
    FPanning = true;
    // The cursor goes on the page image when one is connected, else on the preview panel; the
    // release picks the same widget to reset it.
    if (QWidget *cursorOwner = FPreviewImage ? FPreviewImage.data() : FPanelPreview.data())
        cursorOwner->setCursor(Qt::SizeAllCursor);
}

void LayoutEditor::ImgPreviewMouseMove(QPoint pos)
{
    if (!FPanning || !FScrollBox)
        return;
    // The content moves with the pointer: scrolling it by the pointer's offset from the press
    // keeps the pressed point under the pointer.
    if (pos.x() != X0) {
        QScrollBar *bar = FScrollBox->horizontalScrollBar();
        // A pointer 30 px right of the press lowers the horizontal value by 30, so the sheet moves
        // right with it; QScrollBar clamps values outside its range.
        bar->setValue(bar->value() - (pos.x() - X0));
    }
    if (pos.y() != Y0) {
        QScrollBar *bar = FScrollBox->verticalScrollBar();
        bar->setValue(bar->value() - (pos.y() - Y0));
    }
}

void LayoutEditor::ImgPreviewMouseUp(Qt::MouseButton button, QPoint pos)
{
    // Any button ends panning, not only the left one.
    FPanning = false;
    QWidget *cursorOwner = FPreviewImage ? FPreviewImage.data() : FPanelPreview.data();
    if (cursorOwner)
        cursorOwner->unsetCursor();
    // With no page image connected every left release counts as a click on the sheet; with one, a
    // release outside its rectangle, as after dragging off the image, keeps the selection.
    const bool overImage = !FPreviewImage || FPreviewImage->rect().contains(pos);
    if (button == Qt::LeftButton && overImage)
        ClearSelection();
}

// ---------------------------------------------------------------------------------------------
// Keyboard

bool LayoutEditor::keyReleased(QKeyEvent *event)
{
    // Auto-repeated releases are reported as not handled, so a held arrow nudges once, at the real
    // release.
    if (event->isAutoRepeat())
        return false;
    int dx = 0;
    int dyDirection = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dyDirection = -1; break;
    case Qt::Key_Down: dyDirection = 1; break;
    default: return false;
    }
    // The mask drops other flags such as the keypad one: Ctrl alone gives 0.2 mm, so Ctrl+Up gives
    // dy = -0.2, while Ctrl with Shift gives 1 mm; horizontal nudges stay 1 mm whatever is held.
    const Qt::KeyboardModifiers shiftState = event->modifiers()
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const double step = shiftState == Qt::ControlModifier ? 0.2 : 1.0;
    const double dy = dyDirection * step;

    QObject *target = NudgeTarget();
    // An arrow with nothing shown to move still counts as handled.
    if (!target)
        return true;
    if (auto *line = qobject_cast<TImgLine *>(target))
        nudgeLine(line, dx, dy);
    else if (auto *slider = qobject_cast<TCenterSlider *>(target))
        nudgeSlider(slider, dx);
    else
        nudgeQR(dx, dy);
    return true;
}

// An element of another page (or a line hidden with the blank) stays active but out of
// sight; the keys must not move what the user cannot see.
QObject *LayoutEditor::NudgeTarget() const
{
    // Checked in the order line, QR element, slider.
    QWidget *active = nullptr;
    if (FActiveLine)
        active = FActiveLine;
    else if (QRActive())
        active = FQR;
    else if (FActiveSlider)
        active = FActiveSlider;
    return active && !active->isHidden() ? active : nullptr;
}

bool LayoutEditor::IsArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

void LayoutEditor::rememberMoveStart(QObject *element)
{
    // Lines and the QR element store mm, a slider its widget pixels and centre, matching what each
    // release compares and ElementMoved records.
    if (auto *line = qobject_cast<TImgLine *>(element)) {
        MoveStartX = line->X();
        MoveStartY = line->Y();
    } else if (auto *slider = qobject_cast<TCenterSlider *>(element)) {
        MoveStartX = slider->x();
        MoveStartY = slider->y();
        MoveStartCenterMm = slider->CenterMm();
    } else if (FQR && element == FQR.data()) {
        MoveStartX = FQR->X();
        MoveStartY = FQR->Y();
    }
}

void LayoutEditor::nudgeLine(TImgLine *line, int dx, double dy)
{
    // A key moves one axis at most; an arrow on a locked axis makes no change and no undo record.
    if (dx != 0 && line->XIsFree()) {
        rememberMoveStart(line);
        line->SetX(line->X() + dx);
        ElementMoved(line);
    } else if (dy != 0 && line->YIsFree()) {
        rememberMoveStart(line);
        line->SetY(line->Y() + dy);
        ElementMoved(line);
    }
}

void LayoutEditor::nudgeQR(int dx, double dy)
{
    // The start is remembered before the change so the undo record holds the old position; Up and
    // Down move by dy, 1 or 0.2 mm.
    rememberMoveStart(FQR);
    if (dx != 0)
        FQR->SetX(FQR->X() + dx);
    else
        FQR->SetY(FQR->Y() + dy);
    ElementMoved(FQR);
}

void LayoutEditor::nudgeSlider(TCenterSlider *slider, int dx)
{
    // Up and Down do not move a slider.
    if (dx == 0)
        return;
    rememberMoveStart(slider);
    // The centre is set first and then stored, the reverse of the mouse release, which stores
    // before snapping.
    slider->SetCenterMm(slider->CenterMm() + dx);
    FCatalogue->StoreSliderCentres(slider->Part());
    ElementMoved(slider);
}

// ---------------------------------------------------------------------------------------------
// Completed moves

void LayoutEditor::ElementMoved(QObject *element)
{
    emit layoutTabNeeded();
    FUndo->SetModified(true);
    const bool isSlider = qobject_cast<TCenterSlider *>(element) != nullptr;
    // A slider's record carries its start centre in mm in place of its pixel x; the y start is
    // passed as recorded.
    FUndo->PushUndo(element, isSlider ? MoveStartCenterMm : MoveStartX, MoveStartY);
    // Links are followed for lines and sliders but never for the QR element.
    if (!FQR || element != FQR.data())
        FCatalogue->PropagateLinks(element);
    emit activeElementChanged();
    emit elementMoved(element);
}

QString LayoutEditor::StatusText() const
{
    if (FActiveLine) {
        // Checked before the general pattern because a centred line is also held as a TImgLine; it
        // reports only its top.
        if (qobject_cast<TCenteredImgLine *>(FActiveLine.data()))
            return TextFormat::format(text(CentredLineStatus), {FActiveLine->Y()});
        return TextFormat::format(text(LineStatus), {FActiveLine->X(), FActiveLine->Y()});
    }
    if (QRActive())
        return TextFormat::format(text(QRStatus), {FQR->X(), FQR->Y()});
    if (FActiveSlider)
        return TextFormat::format(text(SliderStatus),
                                  {FActiveSlider->ConstHint(), FActiveSlider->CenterMm()});
    // Empty when no element is active.
    return {};
}

} // namespace blankomat
