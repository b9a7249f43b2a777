#pragma once

#include "layout/ImgQR.h"
#include "render/QrOutput.h"

// The real QR element as the window hands it to the compositions.
class ElementQr : public blankomat::QrOutput
{
public:
    explicit ElementQr(blankomat::TImgQR &element) : qr(element) {}
    void DrawQR(const QString &fio, const QString &attNumber) override { qr.DrawQR(fio, attNumber); }
    void Clear() override { qr.Clear(); }
    void Print(const blankomat::MmDrawing &d, blankomat::Canvas &canvas) override { qr.Print(d, canvas); }
    blankomat::TImgQR &qr;
};
