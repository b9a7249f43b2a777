#include "layout/QRPad.h"

namespace blankomat {

QRPad::QRPad(QWidget *panelPreview)
    : QFrame(panelPreview)
{
    setObjectName(QStringLiteral("QRPad"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    // Clicks on the 2 px border belong to whatever lies below, as on the bare page.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    show();
}

void QRPad::SetLowered(bool lowered)
{
    setFrameShadow(lowered ? QFrame::Sunken : QFrame::Raised);
}

} // namespace blankomat
