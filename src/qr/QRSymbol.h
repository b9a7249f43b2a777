#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <stdexcept>

namespace blankomat {

// A QR Code symbol (ISO/IEC 18004) of one byte-mode segment without ECI, error correction
// level L, the smallest version that holds the data, and a quiet zone of one module.
struct QRSymbol
{
    int Version = 0;  // 1..40; 0 for no symbol
    int Modules = 0;  // modules per side without the quiet zone: 17 + 4 * Version
    // (Modules + 2) pixels square, one pixel per module: black for a dark module, white for a
    // light one and for the quiet zone. Format_Mono with a black-and-white colour table.
    QImage Bitmap;

    bool isNull() const { return Version == 0; }
};

// Thrown when the payload exceeds the largest symbol (2953 bytes at level L).
class QRCapacityError : public std::runtime_error
{
public:
    QRCapacityError();
};

// Encodes the payload bytes exactly as given; an empty payload gives a null symbol.
QRSymbol EncodeQRSymbol(const QByteArray &payload);

// The bitmap stretched to the given size by pixel replication: modules stay sharp, each covers
// a whole number of pixels (neighbouring modules may differ by one pixel). Returns an RGB32 image.
QImage StretchQRBitmap(const QImage &bitmap, QSize size);

} // namespace blankomat
