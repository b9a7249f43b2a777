#include "qr/QRSymbol.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <string>

namespace blankomat {

namespace {

// zxing's writer takes the byte values as characters: with its encoding left unset it writes
// them as ISO-8859-1 in one byte segment and adds no ECI (any explicit encoding would add one).
std::wstring bytesAsCharacters(const QByteArray &payload)
{
    std::wstring chars;
    chars.reserve(payload.size());
    for (char byte : payload)
        chars.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    return chars;
}

ZXing::BitMatrix encodeMatrix(const QByteArray &payload)
{
    constexpr int LevelL = 1;  // the writer's 0..8 scale: 0..2 mean L
    constexpr int QuietZoneModules = 1;
    try {
        // Width and height 0: one pixel per module.
        return ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
            .setEccLevel(LevelL)
            .setMargin(QuietZoneModules)
            .encode(bytesAsCharacters(payload), 0, 0);
    } catch (const std::invalid_argument &) {
        throw QRCapacityError();
    }
}

QImage matrixToBitmap(const ZXing::BitMatrix &matrix)
{
    QImage bitmap(matrix.width(), matrix.height(), QImage::Format_Mono);
    bitmap.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    bitmap.fill(0);
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            if (matrix.get(x, y))
                bitmap.setPixel(x, y, 1);
    return bitmap;
}

} // namespace

QRCapacityError::QRCapacityError()
    : std::runtime_error("Слишком много данных для QR-кода.")
{
}

QRSymbol EncodeQRSymbol(const QByteArray &payload)
{
    if (payload.isEmpty())
        return {};
    const ZXing::BitMatrix matrix = encodeMatrix(payload);
    QRSymbol symbol;
    symbol.Modules = matrix.width() - 2;
    symbol.Version = (symbol.Modules - 17) / 4;
    symbol.Bitmap = matrixToBitmap(matrix);
    return symbol;
}

QImage StretchQRBitmap(const QImage &bitmap, QSize size)
{
    if (bitmap.isNull() || size.isEmpty())
        return {};
    // Each target pixel takes the source pixel it falls in (floor of the scaled position),
    // so every pixel is pure black or white and a module's pixels form a rectangle.
    QImage stretched(size, QImage::Format_RGB32);
    const qint64 srcWidth = bitmap.width();
    const qint64 srcHeight = bitmap.height();
    for (int y = 0; y < size.height(); ++y) {
        const int srcY = static_cast<int>(y * srcHeight / size.height());
        auto *line = reinterpret_cast<QRgb *>(stretched.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int srcX = static_cast<int>(x * srcWidth / size.width());
            line[x] = bitmap.pixel(srcX, srcY);
        }
    }
    return stretched;
}

} // namespace blankomat
