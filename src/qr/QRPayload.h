#pragma once

#include "data/SharedData.h"

#include <QByteArray>
#include <QString>

namespace blankomat {

// The certificate's QR payload: "FIO|region|certificate number|dd.mm.yyyy", where region is the
// three-digit code or the region's name as the user chose. The name and the number go in as the
// graduate record holds them (no trimming, underscores kept).

// The payload text, or an empty text when the region (in its chosen form), the issue date, the
// name or the certificate number is missing.
QString QRDataText(const QString &sFIO, const QString &sAttNumber, const RegionChoice &region);

// The bytes that the symbol carries in its single byte-mode segment: ISO-8859-1 when every
// character fits in it, otherwise EF BB BF followed by UTF-8. Scanners that assume Latin-1
// without an ECI still find the Cyrillic text through the byte-order mark.
QByteArray QRPayloadBytes(const QString &dataText);

// The payload bytes for one graduate; empty when a part is missing.
QByteArray MakeQRDataString(const QString &sFIO, const QString &sAttNumber, const RegionChoice &region);

} // namespace blankomat
