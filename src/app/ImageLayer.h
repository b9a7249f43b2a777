#pragma once

#include <QImage>
#include <QWidget>

namespace blankomat {

// One full-size picture layer of the preview panel (the blank imitation or the composed page).
// A transparent layer lets the layers below show through its white.
class ImageLayer : public QWidget
{
    Q_OBJECT

public:
    explicit ImageLayer(QWidget *parent = nullptr);

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);

    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);

signals:
    void mousePressed(QMouseEvent *event);
    void mouseMoved(QMouseEvent *event);
    void mouseReleased(QMouseEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_image;
    bool m_transparent = false;
};

} // namespace blankomat
