/*
 * Builds the certificate's QR payload text from the graduate's name, the certificate number and
 * the region choice, then converts it to bytes. Text that fits ISO-8859-1 goes out as Latin-1;
 * anything else gets a UTF-8 byte-order mark and UTF-8.
 */
#include "qr/QRPayload.h"

#include <algorithm>

namespace blankomat {

namespace {

QString regionForPayload(const RegionChoice &region)
{
    return region.RegionView == rvRegionName ? region.RegionName : region.RegionCode;
}

bool fitsLatin1(const QString &text)
{
    // Any code point above 0xFF, such as a Cyrillic letter, forces the UTF-8 form.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

} // namespace

QString QRDataText(const QString &sFIO, const QString &sAttNumber, const RegionChoice &region)
{
    const QString regionText = regionForPayload(region);
    if (regionText.isEmpty() || region.FsDate.isEmpty() || sFIO.isEmpty() || sAttNumber.isEmpty())
        return {};
    return sFIO + u'|' + regionText + u'|' + sAttNumber + u'|' + region.FsDate;
}

QByteArray QRPayloadBytes(const QString &dataText)
{
    if (fitsLatin1(dataText))
        return dataText.toLatin1();
    return QByteArray("\xEF\xBB\xBF", 3) + dataText.toUtf8();
}

QByteArray MakeQRDataString(const QString &sFIO, const QString &sAttNumber, const RegionChoice &region)
{
    return QRPayloadBytes(QRDataText(sFIO, sAttNumber, region));
}

} // namespace blankomat
