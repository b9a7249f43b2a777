/*
 * Forwards each QrOutput call to the QR element while it still exists; a QRCapacityError from
 * DrawQR clears the element and keeps the message instead of letting the exception out.
 */
#include "app/QrElementOutput.h"

#include "layout/ImgQR.h"
#include "qr/QRSymbol.h"

namespace blankomat {

QrElementOutput::QrElementOutput(TImgQR *element)
    : m_element(element)
{
}

void QrElementOutput::DrawQR(const QString &fio, const QString &attNumber)
{
    if (!m_element)
        return;
    try {
        m_element->DrawQR(fio, attNumber);
    } catch (const QRCapacityError &error) {
        m_element->Clear();
        m_error = QString::fromUtf8(error.what());
    }
}

void QrElementOutput::Clear()
{
    if (m_element)
        m_element->Clear();
}

void QrElementOutput::Print(const MmDrawing &drawing, Canvas &printerCanvas)
{
    if (m_element)
        m_element->Print(drawing, printerCanvas);
}

QString QrElementOutput::takeError()
{
    // Hands the message over and leaves it empty, so each failure is reported only once.
    return std::exchange(m_error, QString());
}

} // namespace blankomat
