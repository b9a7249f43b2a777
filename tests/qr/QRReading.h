#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Reading our symbols back with independent decoders, for the QR tests.
namespace qrtest {

// The bytes of the one symbol zbarimg finds in the picture (`--raw -Sbinary`: no character
// set conversion), or an empty array; error receives zbarimg's complaint.
QByteArray zbarDecode(const QImage &picture, QString *error = nullptr);
QByteArray zbarDecodeFile(const QString &path, QString *error = nullptr);

// The picture with every pixel repeated factor times in both directions.
QImage scaledUp(const QImage &picture, int factor);

// What zxing's reader sees in a symbol, down to its data codewords.
struct ZxingReading
{
    bool valid = false;
    QByteArray bytes;          // decoded content without any character set conversion
    QString ecLevel;           // "L", "M", "Q" or "H"
    bool hasECI = true;
    QByteArray dataCodewords;  // after error correction, before decoding
};
ZxingReading zxingRead(const QImage &picture);

// The segments of a QR bit stream, read from its data codewords: used to prove that the data is
// one byte-mode segment followed by the terminator.
struct BitStreamSummary
{
    int firstMode = -1;        // mode indicator of the first segment (4 = byte, 7 = ECI)
    int byteCount = -1;        // its character count when it is a byte segment
    int modeAfterSegment = -1; // the 4 bits after that segment's data (0 = terminator), -1 at the end
};
BitStreamSummary summarise(const QByteArray &dataCodewords, int version);

} // namespace qrtest
