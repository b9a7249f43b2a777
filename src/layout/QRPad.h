#pragma once

#include <QFrame>

namespace blankomat {

// The bevel frame around the QR element on the preview panel: raised while the element is not
// selected, lowered while it is. TImgQR keeps it 2 px outside itself on every side; it draws
// only its border, so the page shows through its middle.
class QRPad : public QFrame
{
    Q_OBJECT
public:
    // Created on the preview panel, raised and visible.
    explicit QRPad(QWidget *panelPreview);

    void SetLowered(bool lowered);
    bool IsLowered() const { return frameShadow() == QFrame::Sunken; }
};

} // namespace blankomat
