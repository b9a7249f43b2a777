/*
 * Drives the QR element along two paths. On screen, SetX/SetY and ReScale turn sheet millimetres
 * into pixels for the element and its pad, and a cached, stretched copy of the symbol is painted.
 * For paper, MakeQRDataString composes the payload, DrawQR encodes it into m_symbol, and Print
 * stretches a symbol onto printer pixels. FIsEmpty, m_symbol, m_symbolPayload and m_screenPicture
 * are the shared state: DrawQR and Clear reset the screen cache, and Print re-encodes whenever the
 * current payload differs from the one m_symbol was built from.
 */
#include "layout/ImgQR.h"

#include "layout/ElementHints.h"
#include "layout/QRPad.h"
#include "qr/QRPayload.h"
#include "render/MmDrawing.h"
#include "render/PainterCanvas.h"
#include "util/Rounding.h"
#include "util/TextFormat.h"

#include <QMouseEvent>
#include <QPainter>

namespace blankomat {

namespace {

// The pad sits this many pixels outside the element on every side.
constexpr int PadGapPx = 2;

const char16_t EmptyHint[] =
    u"<b>QR-код</b><p><p><b>НЕДОСТАТОЧНО ДАННЫХ для формирования QR-кода!</b><p>"
    u"Необходимо наличие фамилии и имени выпускника,<p>номера аттестата, даты выдачи "
    u"и данных о регионе выдачи аттестата.";

const char16_t PositionHint[] =
    u"<b>QR-код</b><p><p>Слева <b>%D</b> мм;<br>Сверху <b>%4.1F</b> мм <p><p>"
    u"Для перемещения используйте <b>мышь</b> или <b>стрелки</b> клавиатуры.<p>"
    u"Для более точного перемещения удерживайте <b>Ctrl</b> вместе со стрелками.";

} // namespace

TImgQR::TImgQR(QWidget *panelPreview, QRPad *pad, const MmDrawing *drawing)
    : QWidget(panelPreview)
    , m_pad(pad)
    , m_drawing(drawing)
{
    setObjectName(QStringLiteral("ImgQR"));
    setCursor(Qt::SizeAllCursor);
    // SetX and SetY skip values equal to the current ones, so the starting 0 and 0 become 5 and
    // 111 here. The setters only move the widget; ReScale then gives it its size.
    SetX(5);
    SetY(111);
    ReScale();
}

int TImgQR::pxX(double mm) const
{
    // The product is formed in long double before Round; at 4 px per mm, the 20 mm square becomes
    // 80 px.
    return Round(static_cast<long double>(mm) * m_drawing->PxPerMmX);
}

int TImgQR::pxY(double mm) const
{
    return Round(static_cast<long double>(mm) * m_drawing->PxPerMmY);
}

void TImgQR::SetX(int value)
{
    if (value == FXmm)
        return;
    FXmm = value;
    move(pxX(value), y());
    // The pad follows only along X, staying PadGapPx to the left of the element. Its size is left
    // to PlacePad.
    if (m_pad)
        m_pad->move(pxX(FXmm) - PadGapPx, m_pad->y());
    UpdateHint();
}

void TImgQR::SetY(double value)
{
    if (value == FYmm)
        return;
    FYmm = value;
    move(x(), pxY(value));
    if (m_pad)
        m_pad->move(m_pad->x(), pxY(FYmm) - PadGapPx);
    UpdateHint();
}

void TImgQR::SetActive(bool bSetActive)
{
    FIsActive = bSetActive;
    if (m_pad)
        m_pad->SetLowered(bSetActive);
}

void TImgQR::SetRegion(const RegionChoice &region)
{
    FRegionCode = region.RegionCode;
    FRegionName = region.RegionName;
    // Any view other than rvRegionName is stored as rvRegionCode. FDate is not part of the choice
    // and keeps its value.
    FRegionView = region.RegionView == rvRegionName ? rvRegionName : rvRegionCode;
    FsDate = region.FsDate;
}

RegionChoice TImgQR::Region() const
{
    RegionChoice region;
    region.RegionCode = FRegionCode;
    region.RegionName = FRegionName;
    region.RegionView = FRegionView;
    region.FsDate = FsDate;
    return region;
}

QByteArray TImgQR::QRDataBytes() const
{
    return QRPayloadBytes(FQRDataString);
}

void TImgQR::ReScale()
{
    // The size is SizeMm converted separately on each axis, so the square is not square in pixels
    // when PxPerMmX and PxPerMmY differ.
    setGeometry(pxX(FXmm), pxY(FYmm), pxX(SizeMm), pxY(SizeMm));
    PlacePad();
}

void TImgQR::PlacePad()
{
    if (!m_pad)
        return;
    // The pad is the element rectangle grown by PadGapPx on each side. For example, an element at
    // (20, 444) sized 80 x 80 gets a pad at (18, 442) sized 84 x 84.
    m_pad->setGeometry(pxX(FXmm) - PadGapPx, pxY(FYmm) - PadGapPx,
                       pxX(SizeMm) + 2 * PadGapPx, pxY(SizeMm) + 2 * PadGapPx);
}

void TImgQR::MakeQRDataString(const QString &sFIO, const QString &sAttNumber)
{
    FQRDataString = QRDataText(sFIO, sAttNumber, Region());
    // IsEmpty follows the composed text, and DrawQR turns an empty text into Clear.
    FIsEmpty = FQRDataString.isEmpty();
    UpdateHint();
}

void TImgQR::DrawQR(const QString &sFIO, const QString &sAttNumber)
{
    MakeQRDataString(sFIO, sAttNumber);
    DrawQR();
}

void TImgQR::DrawQR()
{
    // An empty payload clears, so neither the screen nor the paper keeps a symbol built for an
    // earlier graduate.
    if (FIsEmpty) {
        Clear();
        return;
    }
    try {
        m_symbolPayload = QRDataBytes();
        m_symbol = EncodeQRSymbol(m_symbolPayload);
    } catch (const QRCapacityError &) {
        Clear();
        throw;
    }
    // Dropping the cache makes the next paint stretch the new symbol at the current size.
    m_screenPicture = {};
    update();
}

void TImgQR::Clear()
{
    FIsEmpty = true;
    m_symbol = {};
    m_symbolPayload.clear();
    m_screenPicture = {};
    update();
}

QRect TImgQR::PrintRect(const MmDrawing &drawing, int X, double Y)
{
    const int left = drawing.MmToPrnX(X);
    const int top = drawing.MmToPrnY(Y);
    // Width and height are the difference between the converted edges, not a conversion of 20 mm
    // alone. The square therefore ends exactly where X + 20 and Y + 20 mm map, and rounding does
    // not drift.
    return QRect(left, top, drawing.MmToPrnX(X + SizeMm) - left, drawing.MmToPrnY(Y + SizeMm) - top);
}

void TImgQR::Print(const MmDrawing &drawing, QPainter &printerPainter) const
{
    if (FIsEmpty || m_symbol.isNull())
        return;
    // A payload recomposed without DrawQR must not go to paper under another graduate's symbol.
    const QByteArray payload = QRDataBytes();
    // m_symbol is reused only when the bytes are identical; otherwise a fresh symbol is encoded
    // for this print alone, and the shown one is left unchanged.
    const QRSymbol symbol = payload == m_symbolPayload ? m_symbol : EncodeQRSymbol(payload);
    const QRect target = PrintRect(drawing, FXmm, FYmm);
    // Stretched here to the device pixels, so neither the painter nor a printer driver or PDF
    // viewer resamples (and blurs) the modules.
    const QImage picture = StretchQRBitmap(symbol.Bitmap, target.size());
    // If stretching yields no image, nothing is drawn.
    if (picture.isNull())
        return;
    // Save and restore keep the caller's render hints for whatever it draws after the symbol.
    printerPainter.save();
    printerPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    printerPainter.drawImage(target.topLeft(), picture);
    printerPainter.restore();
}

void TImgQR::Print(const MmDrawing &drawing, Canvas &printerCanvas) const
{
    // Any canvas that is not painter-backed receives nothing, and no error is reported.
    if (auto *painterCanvas = dynamic_cast<PainterCanvas *>(&printerCanvas))
        Print(drawing, *painterCanvas->painter());
}

void TImgQR::ShowWithPad()
{
    if (m_pad)
        m_pad->show();
    show();
}

void TImgQR::HideWithPad()
{
    hide();
    if (m_pad)
        m_pad->hide();
}

QString TImgQR::HintText(bool isEmpty, int X, double Y)
{
    if (isEmpty)
        return QString::fromUtf16(EmptyHint);
    return TextFormat::format(QString::fromUtf16(PositionHint), {X, Y});
}

void TImgQR::UpdateHint()
{
    setToolTip(ElementHints::ToolTipFor(HintText(FIsEmpty, FXmm, FYmm)));
}

const QImage &TImgQR::screenPicture()
{
    // The picture is built lazily, once per symbol and size. DrawQR, Clear and resizeEvent empty
    // the cache, and a widget of empty size gets no picture.
    if (m_screenPicture.isNull() && !m_symbol.isNull() && !size().isEmpty()) {
        QImage picture = StretchQRBitmap(m_symbol.Bitmap, size()).convertToFormat(QImage::Format_ARGB32);
        // The white of the symbol lets the page behind show through.
        for (int y = 0; y < picture.height(); ++y) {
            // After conversion, only pixels of exact opaque white are replaced; every other colour
            // stays as drawn.
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if (line[x] == qRgb(255, 255, 255))
                    line[x] = qRgba(0, 0, 0, 0);
        }
        m_screenPicture = picture;
    }
    return m_screenPicture;
}

void TImgQR::paintEvent(QPaintEvent *)
{
    const QImage &picture = screenPicture();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}

void TImgQR::resizeEvent(QResizeEvent *event)
{
    // A new size makes the cached stretch wrong, so it is dropped before the base handler runs.
    m_screenPicture = {};
    QWidget::resizeEvent(event);
}

void TImgQR::mousePressEvent(QMouseEvent *event)
{
    // The element does not move itself; dragging is left to whoever receives the signal.
    emit mousePressed(event->button(), event->position().toPoint());
}

void TImgQR::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->buttons(), event->position().toPoint());
}

void TImgQR::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event->button(), event->position().toPoint());
}

} // namespace blankomat
