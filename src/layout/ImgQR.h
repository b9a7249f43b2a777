#pragma once

#include "data/SharedData.h"
#include "qr/QRSymbol.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

namespace blankomat {

class Canvas;
class MmDrawing;
class QRPad;

// The QR element of the title page: the 20 x 20 mm square that marks where the code is printed
// (dragged on the preview like the layout lines) and the renderer that composes the payload,
// builds the symbol and prints it.
//
// A child of the preview panel, above the page image, with its QRPad 2 px outside it. Positions
// are sheet millimetres (X whole, Y with fractions); pixels come from the drawing layer's
// preview scale (PxPerMmX/PxPerMmY), read each time, so call ReScale after a zoom change.
// The symbol is shown stretched over the square with sharp modules; its white is transparent,
// so the page shows through the quiet zone and the light modules.
//
// Mouse presses, moves and releases on the element are passed on as signals with the pointer
// position in element pixels; the element itself moves only through SetX/SetY.
class TImgQR : public QWidget
{
    Q_OBJECT
public:
    static constexpr int SizeMm = 20;

    // panelPreview and drawing must outlive the element; pad (may be null) is created by the
    // caller before the element, on the same panel.
    TImgQR(QWidget *panelPreview, QRPad *pad, const MmDrawing *drawing);

    int X() const { return FXmm; }
    void SetX(int value);
    double Y() const { return FYmm; }
    void SetY(double value);

    bool IsDragging() const { return FIsDragging; }
    void SetIsDragging(bool value) { FIsDragging = value; }
    bool IsActive() const { return FIsActive; }
    // The selection look: pad lowered when active, raised when not.
    void SetActive(bool bSetActive);
    bool IsEmpty() const { return FIsEmpty; }

    TRegionView RegionView() const { return FRegionView; }
    void SetRegionView(TRegionView value) { FRegionView = value; }
    QString RegionName() const { return FRegionName; }
    void SetRegionName(const QString &value) { FRegionName = value; }
    QString RegionCode() const { return FRegionCode; }
    void SetRegionCode(const QString &value) { FRegionCode = value; }
    QDate Date() const { return FDate; }
    void SetDate(const QDate &value) { FDate = value; }
    QString sDate() const { return FsDate; }
    void SetsDate(const QString &value) { FsDate = value; }
    // All four region fields at once, as the shared data and the settings commit them.
    void SetRegion(const RegionChoice &region);
    RegionChoice Region() const;

    // The payload text (empty when a part is missing) and the bytes the symbol carries.
    QString QRDataString() const { return FQRDataString; }
    QByteArray QRDataBytes() const;
    // The symbol shown and printed; null while empty or cleared.
    const QRSymbol &Symbol() const { return m_symbol; }

    // Geometry from X, Y and the preview scale, then PlacePad.
    void ReScale();
    void PlacePad();

    // Composes the payload from the graduate's name and certificate number and the region
    // fields; sets IsEmpty and the hint.
    void MakeQRDataString(const QString &sFIO, const QString &sAttNumber);
    // MakeQRDataString, then DrawQR().
    void DrawQR(const QString &sFIO, const QString &sAttNumber);
    // Builds the symbol from the payload, or clears when empty. Throws QRCapacityError (with the
    // user's message) for a payload beyond the largest symbol, after clearing.
    void DrawQR();
    // No symbol shown or printed until the next DrawQR.
    void Clear();

    // Copies the symbol onto the printer page at MmToPrnX/MmToPrnY of the element's square,
    // without the calibration corrections. Nothing is drawn while there is no symbol (empty
    // payload or Clear); a payload recomposed since the last DrawQR is printed as it is now.
    // The painter works in printer pixels of the printable area.
    void Print(const MmDrawing &drawing, QPainter &printerPainter) const;
    // The same on a composition's canvas; only a painter-backed canvas can take a picture.
    void Print(const MmDrawing &drawing, Canvas &printerCanvas) const;
    // Printer pixels the symbol is stretched onto.
    static QRect PrintRect(const MmDrawing &drawing, int X, double Y);

    void ShowWithPad();
    void HideWithPad();

    void UpdateHint();
    static QString HintText(bool isEmpty, int X, double Y);

signals:
    void mousePressed(Qt::MouseButton button, QPoint pos);
    void mouseMoved(Qt::MouseButtons buttons, QPoint pos);
    void mouseReleased(Qt::MouseButton button, QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int pxX(double mm) const;
    int pxY(double mm) const;
    // The symbol stretched to the element's size, white made transparent.
    const QImage &screenPicture();

    int FXmm = 0;
    double FYmm = 0;
    bool FIsDragging = false;
    bool FIsActive = false;
    bool FIsEmpty = true;
    QString FQRDataString;
    TRegionView FRegionView = rvRegionCode;
    QString FRegionCode;
    QString FRegionName;
    QDate FDate;
    QString FsDate;

    QPointer<QRPad> m_pad;
    const MmDrawing *m_drawing;
    QRSymbol m_symbol;
    QByteArray m_symbolPayload;  // what m_symbol was built from
    QImage m_screenPicture;
};

} // namespace blankomat
