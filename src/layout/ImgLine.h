#pragma once

#include "layout/ImageControl.h"
#include "data/Part.h"
#include "render/LineSpan.h"

#include <QString>

namespace blankomat {

class MmDrawing;

// A layout line: the base line on which one printed text stands and the width it may take,
// shown on the preview panel where it will print. Positions are millimetres from the sheet's
// top-left corner (X and length whole, Y with fractions); the widget's pixel geometry follows
// them through the drawing layer's preview scale (PxPerMmX/Y), and the picture's row 4 lies on
// the pixel row of Y.
//
// The line is created hidden; the catalogue that creates it owns it. Mouse presses, moves and
// releases over the line are announced with the signals below (positions in pixels relative
// to the line); the line moves only through SetX / SetY, never by itself.
class TImgLine : public ImageControl
{
    Q_OBJECT

public:
    // The line's widget height, and the offset of its drawn row from the widget's top.
    static constexpr int HeightPx = 9;
    static constexpr int RowOffsetPx = 4;

    // CreateHiddenLine. drawing supplies the preview scale and must outlive the line.
    TImgLine(const QString &AName, TPart APart, int ALength, const QString &LineHint,
             const MmDrawing *drawing, QWidget *parent = nullptr);

    // The position that the compositions and the layout file use. A linked line reports
    // its leading line's value here.
    int X() const { return GetX(); }
    double Y() const { return GetY(); }
    virtual int GetX() const;
    virtual double GetY() const;
    void SetX(int v);
    void SetY(double v);

    int Length() const { return FLmm; }
    void SetLength(int v);

    // Whether the user may change the coordinate (by mouse or keyboard); a linked or centred
    // line follows its leader in the other one.
    virtual bool XIsFree() const { return true; }
    virtual bool YIsFree() const { return true; }

    bool IsDragging() const { return FIsDragging; }
    void SetIsDragging(bool dragging) { FIsDragging = dragging; }

    TPart Part() const { return FPart; }

    // Stored already wrapped as "<b>text</b><p><p>"; shown from the next UpdateHint on.
    const QString &ConstHint() const { return FConstHint; }
    void SetConstHint(const QString &v);

    // The hint as formatted (rich text); the widget's tool tip shows it.
    const QString &Hint() const { return FHint; }
    virtual void UpdateHint();

    // Places the widget again from the millimetres at the current preview scale (after a
    // zoom change).
    void ReScale();

    TLineSpan GetLineSpan() const;

    // The active picture with its dotted focus rectangle, and the plain one.
    void SetBlack();
    void SetGrey();

signals:
    void mousePressed(blankomat::TImgLine *line, Qt::MouseButton button, QPoint pos);
    void mouseMoved(blankomat::TImgLine *line, Qt::MouseButtons buttons, QPoint pos);
    void mouseReleased(blankomat::TImgLine *line, Qt::MouseButton button, QPoint pos);

protected:
    void SetHint(const QString &hint);
    const MmDrawing &Drawing() const { return *FDrawing; }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    int FXmm = 0;
    int FLmm = 0;
    double FYmm = 0;
    bool FIsDragging = false;
    TPart FPart = pTitul;
    QString FConstHint;

private:
    int leftPx() const;
    int topPx() const;
    int widthPx() const;

    const MmDrawing *FDrawing;
    QString FHint;
};

} // namespace blankomat
