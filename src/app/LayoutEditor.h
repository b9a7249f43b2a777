#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QKeyEvent;
class QScrollArea;
class QWidget;

namespace blankomat {

class ImageLayer;
class LayoutCatalogue;
class LayoutUndo;
class MmDrawing;
class TCenterSlider;
class TImgLine;
class TImgQR;

// Editing the layout on the preview: selecting the active element (a line, a slider or the QR
// element; at most one at a time), dragging elements with the mouse, nudging them with the
// arrow keys, recording every completed move for undo, and panning the sheet by dragging it.
//
// Lines move in whole millimetres while dragged; a slider moves pixel by pixel and snaps to a
// whole-millimetre centre at the release; the QR element moves in whole millimetres. A key
// nudge moves 1 mm, or 0.2 mm vertically with exactly Ctrl held at the release.
//
// The editor connects itself to the catalogue's and the QR element's mouse signals. The
// window forwards its key releases (keyReleased) and the page image's mouse events (either
// through ConnectPreviewImage or by calling the ImgPreviewMouse* handlers), clears the
// selection on page switches and graduate selection, and answers two signals of a completed
// move: layoutTabNeeded (bring "Макет" to the front) and elementMoved (rebuild the preview and
// redraw the page). StatusText is panel 2 of the status bar.
class LayoutEditor : public QObject
{
    Q_OBJECT

public:
    // Everything given must outlive the editor's use of it; qr, panelPreview and scrollBox may
    // be null in tests that do without them.
    LayoutEditor(LayoutCatalogue *catalogue, TImgQR *qr, const MmDrawing *drawing, LayoutUndo *undo,
                 QWidget *panelPreview, QScrollArea *scrollBox, QObject *parent = nullptr);

    TImgLine *ActiveLine() const;
    TCenterSlider *ActiveSlider() const;
    bool QRActive() const;

    void SetActiveLine(TImgLine *line);
    void SetActiveSlider(TCenterSlider *slider);
    void SetQRActive(bool active);
    // A click on the sheet outside every element (ImgPreviewClick).
    void ClearSelection();

    // Pointer positions are pixels relative to the element under the pointer at the press.
    void ImgLineMouseDown(TImgLine *line, Qt::MouseButton button, QPoint pos);
    void ImgLineMouseMove(TImgLine *line, Qt::MouseButtons buttons, QPoint pos);
    void ImgLineMouseUp(TImgLine *line, Qt::MouseButton button, QPoint pos);
    void ImgQRMouseDown(Qt::MouseButton button, QPoint pos);
    void ImgQRMouseMove(Qt::MouseButtons buttons, QPoint pos);
    void ImgQRMouseUp(Qt::MouseButton button, QPoint pos);
    void SliderMouseDown(TCenterSlider *slider, Qt::MouseButton button, QPoint pos);
    void SliderMouseMove(TCenterSlider *slider, Qt::MouseButtons buttons, QPoint pos);
    void SliderMouseUp(TCenterSlider *slider, Qt::MouseButton button, QPoint pos);

    // Panning the sheet (the page image below all elements): a left press starts it, moves
    // scroll the scroll box so the sheet follows the pointer, any release ends it; a left
    // release is also the click that clears the selection.
    void ImgPreviewMouseDown(Qt::MouseButton button, QPoint pos);
    void ImgPreviewMouseMove(QPoint pos);
    void ImgPreviewMouseUp(Qt::MouseButton button, QPoint pos);
    bool IsPanning() const { return FPanning; }
    // Connects the page image's mouse signals to the three handlers above.
    void ConnectPreviewImage(ImageLayer *imgPreview);

    // FormKeyUp: an arrow key released nudges the active element while it is shown (the
    // window decides which focused controls keep their arrows). Returns whether the key was
    // an arrow that the editor considered (auto-repeated releases are not).
    bool keyReleased(QKeyEvent *event);
    // The element an arrow key would move now: the active one while it is shown, else null.
    QObject *NudgeTarget() const;
    static bool IsArrowKey(int key);

    // A completed move: "Макет" to the front, modified, one undo record, links followed
    // (not for the QR element), then the preview rebuilt and the page redrawn by the window.
    void ElementMoved(QObject *element);

    // Panel 2 of the status bar: the active element's position, or empty.
    QString StatusText() const;

signals:
    void layoutTabNeeded();
    void elementMoved(QObject *element);
    void activeElementChanged();

private:
    void rememberMoveStart(QObject *element);
    void nudgeLine(TImgLine *line, int dx, double dy);
    void nudgeQR(int dx, double dy);
    void nudgeSlider(TCenterSlider *slider, int dx);
    void focusPanel();

    LayoutCatalogue *FCatalogue;
    QPointer<TImgQR> FQR;
    const MmDrawing *FDrawing;
    LayoutUndo *FUndo;
    QPointer<QWidget> FPanelPreview;
    QPointer<QScrollArea> FScrollBox;
    QPointer<QWidget> FPreviewImage;

    QPointer<TImgLine> FActiveLine;
    QPointer<TCenterSlider> FActiveSlider;

    // The pointer at the press, relative to the pressed element (or to the page image while
    // panning).
    int X0 = 0;
    int Y0 = 0;
    // Where the element stood when its move started: mm for a line and the QR element, the
    // left and top edge in preview pixels for a slider (whose undo record takes its centre in
    // mm, MoveStartCenterMm).
    int MoveStartX = 0;
    double MoveStartY = 0;
    int MoveStartCenterMm = 0;
    bool FPanning = false;
};

} // namespace blankomat
