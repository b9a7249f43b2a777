#pragma once

// A printed PDF page read back: its size from pdfinfo, and its picture rasterised by poppler
// at 600 dpi and turned so that the sheet lies as in the preview (the spooler hands the
// landscape sheet over as a portrait page with the content turned), with measurements of ink
// in sheet millimetres from the top-left corner.

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTransform>

#include <map>

namespace printedpage {

constexpr int Dpi = 600;
constexpr double PxPerMm = Dpi / 25.4;

// The page size in millimetres as pdfinfo reports it (points), and its rotation in degrees.
inline QSizeF pdfPageSizeMm(const QString &pdf, int *rotation = nullptr)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    if (!pdfinfo.waitForFinished(30000))
        return {};
    const QString out = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(out);
    if (rotation) {
        const auto rot = QRegularExpression(QStringLiteral("Page rot:\\s+(\\d+)")).match(out);
        *rotation = rot.hasMatch() ? rot.captured(1).toInt() : 0;
    }
    if (!size.hasMatch())
        return {};
    return QSizeF(size.captured(1).toDouble() * 25.4 / 72, size.captured(2).toDouble() * 25.4 / 72);
}

// The page at 600 dpi in grey, as poppler draws it (portrait as delivered). Vector lines are
// drawn without smoothing, so that a line one printer dot wide still leaves dark pixels.
inline QImage rasterise(const QString &pdf, const QString &pngBase)
{
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"),
                                                QStringLiteral("-singlefile"), pdf, pngBase});
    if (!pdftoppm.waitForFinished(120000) || pdftoppm.exitCode() != 0)
        return {};
    return QImage(pngBase + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// The portrait page turned a quarter clockwise: the landscape sheet's top-left corner, which
// the spooler puts at the portrait page's bottom-left, comes to the top-left.
inline QImage asLandscape(const QImage &portrait)
{
    return portrait.transformed(QTransform().rotate(90));
}

inline int px(double mm)
{
    return qRound(mm * PxPerMm);
}

inline bool dark(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y).lightness() < 128;
}

// A box of the sheet in millimetres, clipped to the picture, in pixels.
inline QRect boxPx(const QImage &image, double leftMm, double topMm, double rightMm, double bottomMm)
{
    return QRect(QPoint(px(leftMm), px(topMm)), QPoint(px(rightMm), px(bottomMm))).intersected(image.rect());
}

// The baseline of the ink in a box, pixels: the row under the lowest dark pixel that most
// inked columns share (descenders and round overshoots are the minority); -1 without ink.
inline int inkBaselinePx(const QImage &image, const QRect &box)
{
    std::map<int, int> lowestRows;
    for (int x = box.left(); x <= box.right(); ++x) {
        for (int y = box.bottom(); y >= box.top(); --y) {
            if (dark(image, x, y)) {
                ++lowestRows[y];
                break;
            }
        }
    }
    int best = -1;
    int bestCount = 0;
    for (const auto &[row, count] : lowestRows) {
        if (count > bestCount) {
            best = row;
            bestCount = count;
        }
    }
    return best < 0 ? -1 : best + 1;
}

inline double inkBaselineMm(const QImage &image, const QRect &box)
{
    const int baseline = inkBaselinePx(image, box);
    return baseline < 0 ? -1 : baseline / PxPerMm;
}

// The first and the last inked column of a box, mm (left edge of the first, right edge of the
// last); {-1, -1} for a box without ink.
inline QPair<double, double> inkColumnsMm(const QImage &image, const QRect &box)
{
    int first = -1;
    int last = -1;
    for (int x = box.left(); x <= box.right(); ++x) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            if (dark(image, x, y)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    if (first < 0)
        return {-1, -1};
    return {first / PxPerMm, (last + 1) / PxPerMm};
}

// The middle of a line across a box, mm: the centre of the rows (a horizontal line) or the
// columns (a vertical line) in which most of the box is inked; -1 when there is none.
inline double lineMm(const QImage &image, const QRect &box, Qt::Orientation orientation)
{
    const bool horizontal = orientation == Qt::Horizontal;
    const int from = horizontal ? box.top() : box.left();
    const int to = horizontal ? box.bottom() : box.right();
    const int length = horizontal ? box.width() : box.height();
    int first = -1;
    int last = -1;
    for (int i = from; i <= to; ++i) {
        int inked = 0;
        for (int along = 0; along < length; ++along)
            inked += (horizontal ? dark(image, box.left() + along, i) : dark(image, i, box.top() + along)) ? 1 : 0;
        if (inked > length * 3 / 4) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return first < 0 ? -1 : (first + last + 1) / 2.0 / PxPerMm;
}

inline double horizontalLineMm(const QImage &image, const QRect &box)
{
    return lineMm(image, box, Qt::Horizontal);
}

inline double verticalLineMm(const QImage &image, const QRect &box)
{
    return lineMm(image, box, Qt::Vertical);
}

} // namespace printedpage
