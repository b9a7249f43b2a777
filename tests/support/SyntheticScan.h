#pragma once

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <cmath>

// Scans of a blank made by the tests: white paper with green squares centred at known
// millimetres, written as the files a scanner gives (with or without a resolution) or as a
// one-page PDF; and the way back, where such a square lands in a drawn image.
namespace SyntheticScan {

constexpr double MarkMm = 2.0;  // side of a square

enum class Kind { PngWithResolution, PngWithoutResolution, Jpeg, Tiff, Pdf };

// A picture of extentMm at dotsPerMetre with the marks drawn.
inline QImage picture(QSizeF extentMm, int dotsPerMetre, const QList<QPointF> &marksMm)
{
    const double pxPerMm = dotsPerMetre / 1000.0;
    QImage image(qRound(extentMm.width() * pxPerMm), qRound(extentMm.height() * pxPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    painter.scale(pxPerMm, pxPerMm);
    for (const QPointF &mark : marksMm)
        painter.fillRect(QRectF(mark - QPointF(MarkMm / 2, MarkMm / 2), QSizeF(MarkMm, MarkMm)), Qt::green);
    return image;
}

// PNG without its pHYs chunk: the file records no resolution (Qt's writer always adds one).
inline QByteArray withoutResolution(QByteArray png)
{
    const qsizetype type = png.indexOf("pHYs");
    if (type >= 4)
        png.remove(type - 4, 4 + 4 + 9 + 4);  // length, type, data, CRC
    return png;
}

inline bool writePdf(const QString &path, QSizeF extentMm, const QList<QPointF> &marksMm)
{
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(extentMm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(1200);
    QPainter painter(&writer);
    const double pxPerMm = 1200 / 25.4;
    painter.scale(pxPerMm, pxPerMm);
    for (const QPointF &mark : marksMm)
        painter.fillRect(QRectF(mark - QPointF(MarkMm / 2, MarkMm / 2), QSizeF(MarkMm, MarkMm)), Qt::green);
    return painter.end();
}

// Writes the scan; a picture kind is drawn at dotsPerMetre.
inline bool write(const QString &path, Kind kind, QSizeF extentMm, int dotsPerMetre, const QList<QPointF> &marksMm)
{
    if (kind == Kind::Pdf)
        return writePdf(path, extentMm, marksMm);
    const QImage image = picture(extentMm, dotsPerMetre, marksMm);
    if (kind == Kind::PngWithoutResolution) {
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(withoutResolution(png)) == withoutResolution(png).size();
    }
    const char *format = kind == Kind::Jpeg ? "JPEG" : kind == Kind::Tiff ? "TIFF" : "PNG";
    return image.save(path, format, kind == Kind::Jpeg ? 95 : -1);
}

inline const char *suffix(Kind kind)
{
    switch (kind) {
    case Kind::PngWithResolution:
    case Kind::PngWithoutResolution: return ".png";
    case Kind::Jpeg: return ".jpg";
    case Kind::Tiff: return ".tif";
    case Kind::Pdf: return ".pdf";
    }
    return "";
}

// A pixel of a green mark, as drawn or blended toward white: green well above red and blue.
inline bool isMarkPixel(QRgb pixel)
{
    return qGreen(pixel) - qRed(pixel) > 40 && qGreen(pixel) - qBlue(pixel) > 40;
}

// The centre of the mark pixels within 4 mm of expectedMm in an image of pxPerMm pixels to the
// millimetre, in mm from the image's corner (pixel i spans [i, i + 1)); (-1, -1) when none.
inline QPointF markCentreMm(const QImage &image, QPointF expectedMm, double pxPerMm)
{
    const double reach = 4 * pxPerMm;
    const int left = qMax(0, int(std::floor(expectedMm.x() * pxPerMm - reach)));
    const int top = qMax(0, int(std::floor(expectedMm.y() * pxPerMm - reach)));
    const int right = qMin(image.width() - 1, int(std::ceil(expectedMm.x() * pxPerMm + reach)));
    const int bottom = qMin(image.height() - 1, int(std::ceil(expectedMm.y() * pxPerMm + reach)));
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (isMarkPixel(image.pixel(x, y))) {
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }
        }
    }
    if (count == 0)
        return {-1, -1};
    return {sumX / count / pxPerMm, sumY / count / pxPerMm};
}

} // namespace SyntheticScan
