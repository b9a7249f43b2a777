#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class QPainter;

namespace blankomat {

// A small widget that shows one picture: stretched to the widget's size or at its own size,
// with the picture's white optionally see-through. The base of the layout elements.
class ImageControl : public QWidget
{
    Q_OBJECT

public:
    explicit ImageControl(QWidget *parent = nullptr);

    // The picture as loaded (before transparency), in its own pixels.
    const QImage &Picture() const { return FPicture; }
    void SetPicture(const QImage &picture);

    void SetStretch(bool stretch);
    void SetTransparent(bool transparent);
    // With auto-size on the widget takes the picture's size.
    void SetAutoSize(bool autoSize);

    // What the widget shows, at its current size.
    QImage Rendered() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintPicture(QPainter &painter) const;
    void rebuildShown();
    void fitToPicture();

    QImage FPicture;
    QPixmap FShown;  // the picture with white made transparent when asked
    bool FStretch = false;
    bool FTransparent = false;
    bool FAutoSize = false;
};

} // namespace blankomat
