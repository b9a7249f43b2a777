#pragma once

#include "layout/ImageControl.h"
#include "data/Part.h"

#include <QString>

namespace blankomat {

class MmDrawing;

// A page-centre slider: the horizontal centre of one page half, on which centred texts and
// lines are centred. It lies at the top of the preview panel with its blue bar (picture
// column 16) on the pixel column of its centre. Its centre is read from the widget's position,
// so a slider being dragged pixel by pixel reports the centre under its bar.
//
// Created hidden; the catalogue owns it. Mouse presses, moves and releases are announced with
// the signals below (pixels relative to the slider); during a drag the window moves the widget
// itself (QWidget::move) and sets the rounded centre at the release.
class TCenterSlider : public ImageControl
{
    Q_OBJECT

public:
    // The picture column that carries the centre.
    static constexpr int BarOffsetPx = 16;

    // Create. drawing supplies the preview scale and must outlive the slider.
    TCenterSlider(const QString &AName, TPart APart, int XofCenter, const QString &SliderHint,
                  const MmDrawing *drawing, QWidget *parent = nullptr);

    // Whole millimetres, from the current left edge.
    int CenterMm() const;
    void SetCenterMm(int v);

    TPart Part() const { return FPart; }

    // Stored as given, without markup.
    const QString &ConstHint() const { return FConstHint; }
    void SetConstHint(const QString &v) { FConstHint = v; }

    const QString &Hint() const { return FHint; }

    bool IsDragging() const { return FIsDragging; }
    void SetIsDragging(bool dragging) { FIsDragging = dragging; }

    // The dotted focus rectangle of the active slider.
    void SetFocusRectShown(bool shown);
    bool FocusRectShown() const { return FFocusRectShown; }

signals:
    void mousePressed(blankomat::TCenterSlider *slider, Qt::MouseButton button, QPoint pos);
    void mouseMoved(blankomat::TCenterSlider *slider, Qt::MouseButtons buttons, QPoint pos);
    void mouseReleased(blankomat::TCenterSlider *slider, Qt::MouseButton button, QPoint pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setHint(const QString &hint);

    TPart FPart = pTitul;
    QString FConstHint;
    bool FIsDragging = false;
    bool FFocusRectShown = false;
    const MmDrawing *FDrawing;
    QString FHint;
};

} // namespace blankomat
