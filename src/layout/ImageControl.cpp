/*
 * Keeps the source picture and a display pixmap derived from it. Each setter that changes what is
 * shown rebuilds the pixmap or the size and schedules a repaint. paintEvent and Rendered both draw
 * through paintPicture, so the off-screen copy matches the screen.
 */
#include "layout/ImageControl.h"

#include <QPainter>

namespace blankomat {

ImageControl::ImageControl(QWidget *parent)
    : QWidget(parent)
{
}

void ImageControl::SetPicture(const QImage &picture)
{
    FPicture = picture;
    rebuildShown();
    fitToPicture();
    update();
}

void ImageControl::SetStretch(bool stretch)
{
    FStretch = stretch;
    update();
}

void ImageControl::SetTransparent(bool transparent)
{
    FTransparent = transparent;
    rebuildShown();
    update();
}

void ImageControl::SetAutoSize(bool autoSize)
{
    FAutoSize = autoSize;
    // Turning auto-size off keeps the current size; only turning it on while a picture is set
    // resizes the widget.
    fitToPicture();
}

void ImageControl::rebuildShown()
{
    if (FPicture.isNull()) {
        FShown = QPixmap();
        return;
    }
    if (!FTransparent) {
        FShown = QPixmap::fromImage(FPicture);
        return;
    }
    // ARGB32 lets each pixel carry alpha. ORing in a full alpha byte makes a pixel match white by
    // its RGB alone, and each match becomes 0, fully transparent.
    QImage argb = FPicture.convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < argb.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if ((row[x] | 0xFF000000u) == white)
                row[x] = 0;
    }
    FShown = QPixmap::fromImage(argb);
}

void ImageControl::fitToPicture()
{
    if (FAutoSize && !FPicture.isNull())
        resize(FPicture.size());
}

QImage ImageControl::Rendered() const
{
    QImage image(size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // An empty widget gives back an empty, transparent image without opening a painter on it.
    if (!size().isEmpty()) {
        QPainter painter(&image);
        paintPicture(painter);
    }
    return image;
}

void ImageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPicture(painter);
}

void ImageControl::paintPicture(QPainter &painter) const
{
    if (FShown.isNull())
        return;
    // Nearest-pixel stretching keeps the line one pixel thick on its row.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // With stretch on, the pixmap fills the widget rectangle; with it off, the pixmap is drawn at
    // its own size from the top-left corner.
    if (FStretch)
        painter.drawPixmap(QRect(QPoint(0, 0), size()), FShown);
    else
        painter.drawPixmap(0, 0, FShown);
}

} // namespace blankomat
