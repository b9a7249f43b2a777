/*
 * Decodes QR pictures for the tests with two independent readers. zbarDecode saves the picture as
 * a PNG in a temporary directory and passes it to the zbarimg command through zbarDecodeFile.
 * zxingRead runs the ZXing library on a greyscale copy and keeps the error correction level, the
 * ECI flag and the corrected data codewords. summarise walks those codewords with BitReader, a
 * most-significant-bit-first cursor, to describe the first segment of the bit stream.
 */
#include "QRReading.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace qrtest {

QByteArray zbarDecode(const QImage &picture, QString *error)
{
    // The directory and the PNG in it are removed when dir goes out of scope, which is only after
    // zbarDecodeFile has returned.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("symbol.png"));
    if (!picture.save(path, "PNG")) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(path);
        return {};
    }
    return zbarDecodeFile(path, error);
}

QByteArray zbarDecodeFile(const QString &path, QString *error)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                           QStringLiteral("-Sbinary"), path});
    // A timeout after 60 s or a failure to start yields an empty array and reports the process
    // error.
    if (!zbar.waitForFinished(60000)) {
        if (error)
            *error = QStringLiteral("zbarimg did not run: ") + zbar.errorString();
        return {};
    }
    // After a finished run, error is overwritten with zbarimg's standard error, whatever the exit
    // code, so callers compare the returned bytes rather than the message.
    if (error)
        *error = QString::fromLocal8Bit(zbar.readAllStandardError());
    return zbar.readAllStandardOutput();
}

QImage scaledUp(const QImage &picture, int factor)
{
    // FastTransformation repeats pixels without smoothing, so modules stay pure black and white; a
    // 39-pixel bitmap at factor 8 becomes 312 pixels.
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

ZxingReading zxingRead(const QImage &picture)
{
    // One byte per pixel matches ZXing's Lum format; bytesPerLine is passed because QImage pads
    // rows to 4 bytes, so a 39-pixel-wide image has 40-byte rows.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const ZXing::Result result =
        ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    ZxingReading reading;
    reading.valid = result.isValid();
    // On failure the other fields keep their defaults, including hasECI true, so a failed read can
    // never pass a check for no ECI.
    if (!reading.valid)
        return reading;
    reading.bytes = QByteArray(reinterpret_cast<const char *>(result.bytes().data()), qsizetype(result.bytes().size()));
    reading.ecLevel = QString::fromStdString(result.ecLevel());
    reading.hasECI = result.hasECI();
    // rawBytes is deprecated in favour of bytes(), which hides the segment structure we check.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const ZXing::ByteArray &raw = result.rawBytes();
#pragma GCC diagnostic pop
    reading.dataCodewords = QByteArray(reinterpret_cast<const char *>(raw.data()), qsizetype(raw.size()));
    return reading;
}

namespace {

class BitReader
{
public:
    explicit BitReader(const QByteArray &bytes) : m_bytes(bytes) {}
    int available() const { return int(m_bytes.size()) * 8 - m_pos; }
    // Reads bits most significant first and does no bounds check, so callers compare available()
    // beforehand; for bytes 0x40 0x1F, read(4) gives 4 and a following read(8) gives 1.
    int read(int bits)
    {
        int value = 0;
        for (int i = 0; i < bits; ++i, ++m_pos) {
            const int byte = static_cast<unsigned char>(m_bytes[m_pos / 8]);
            value = (value << 1) | ((byte >> (7 - m_pos % 8)) & 1);
        }
        return value;
    }

private:
    QByteArray m_bytes;
    // Bit index from the start of m_bytes, advanced by every read.
    int m_pos = 0;
};

} // namespace

BitStreamSummary summarise(const QByteArray &dataCodewords, int version)
{
    BitStreamSummary summary;
    BitReader bits(dataCodewords);
    if (bits.available() < 4)
        return summary;
    summary.firstMode = bits.read(4);
    // Any mode other than byte mode (4) stops here, leaving byteCount and modeAfterSegment at -1.
    if (summary.firstMode != 4)
        return summary;
    // Byte mode counts take 8 bits up to version 9 and 16 bits from version 10 on.
    const int countBits = version <= 9 ? 8 : 16;
    if (bits.available() < countBits)
        return summary;
    summary.byteCount = bits.read(countBits);
    // A count longer than the remaining data leaves modeAfterSegment at -1.
    if (bits.available() < summary.byteCount * 8)
        return summary;
    // The data bytes are skipped. For version 5-L, 108 codewords give 864 bits, and a 106-byte
    // payload uses 4 + 8 + 848 bits, leaving exactly the 4 terminator bits.
    for (int i = 0; i < summary.byteCount; ++i)
        bits.read(8);
    // A terminator may be cut short where the symbol's capacity ends.
    if (bits.available() > 0)
        summary.modeAfterSegment = bits.read(std::min(4, bits.available()));
    return summary;
}

} // namespace qrtest
