/*
 * Paints one image at the widget's own coordinates and forwards mouse presses, moves and releases
 * as signals. An owner can stack several layers and handle the mouse itself.
 */
#include "app/ImageLayer.h"

#include <QMouseEvent>
#include <QPainter>

namespace blankomat {

ImageLayer::ImageLayer(QWidget *parent)
    : QWidget(parent)
{
    // No system background is filled, so areas the image leaves unpainted show what lies beneath.
    setAttribute(Qt::WA_NoSystemBackground);
}

void ImageLayer::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ImageLayer::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void ImageLayer::paintEvent(QPaintEvent *event)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    if (m_transparent)
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);  // white lets the layer below show
    // Only the exposed rectangle is copied, taken from the same place in the image.
    painter.drawImage(event->rect().topLeft(), m_image, event->rect());
}

void ImageLayer::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(event);
}

void ImageLayer::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event);
}

void ImageLayer::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event);
}

} // namespace blankomat
