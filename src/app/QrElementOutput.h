#pragma once

#include "render/QrOutput.h"

#include <QPointer>
#include <QString>

namespace blankomat {

class TImgQR;

// The title page's QR output through the window's QR element. A payload too long for any
// symbol leaves the element cleared and is reported (takeError) instead of breaking off the
// composition half-way.
class QrElementOutput : public QrOutput
{
public:
    // The element may go away before the adapter; everything is a no-op then.
    explicit QrElementOutput(TImgQR *element);

    void DrawQR(const QString &fio, const QString &attNumber) override;
    void Clear() override;
    void Print(const MmDrawing &drawing, Canvas &printerCanvas) override;

    // The user's message of the last failed DrawQR since the previous call; empty otherwise.
    QString takeError();

private:
    QPointer<TImgQR> m_element;
    QString m_error;
};

} // namespace blankomat
