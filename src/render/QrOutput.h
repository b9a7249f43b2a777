#pragma once

#include <QString>

namespace blankomat {

class Canvas;
class MmDrawing;

// The QR element as the title page uses it: it builds and shows the graduate's code, clears
// it, and prints itself on the printer page (at its own position, without the calibration).
class QrOutput
{
public:
    virtual ~QrOutput() = default;

    virtual void DrawQR(const QString &fio, const QString &attNumber) = 0;
    virtual void Clear() = 0;
    virtual void Print(const MmDrawing &drawing, Canvas &printerCanvas) = 0;
};

} // namespace blankomat
