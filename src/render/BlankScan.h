#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace blankomat {

// A scan of an empty blank, put under a page to line the layout up with the real blank: the
// picture of a PNG, JPEG or TIFF file, or the first page of a PDF, with its size in sheet
// millimetres. Only the preview and a proof "с изображением бланка" draw it; it never prints.
//
// The size comes from the file's own resolution when the file records one (an image's dots
// per metre, a PDF page's points); an image without one is taken to fill the page it lies
// under. The picture is kept at MaxDpi at most, so a 600 dpi scan does not hold a hundred
// megabytes for a preview that never shows more than about 190 dpi (200 %).
class BlankScan
{
public:
    static constexpr int MaxDpi = 200;      // pictures are kept at most this fine
    static constexpr int PdfDpi = MaxDpi;   // a PDF page is rendered at this resolution
    // How much of the scan a lightened drawing keeps: the rest is white, so the layout's
    // text stays readable over the blank's print.
    static constexpr double UnderlayStrength = 0.4;

    BlankScan() = default;

    // Reads the file; pageMm is the sheet it lies under, used when the file records no
    // resolution. A file that cannot be read gives a null scan and its reason in error.
    static BlankScan load(const QString &fileName, QSizeF pageMm, QString *error = nullptr);
    // "Сканы бланка (*.png *.jpg *.jpeg *.tif *.tiff *.pdf);;Все файлы (*)"
    static QString FileDialogFilter();

    bool isNull() const { return m_image.isNull(); }
    // The picture as kept (white where the file was transparent).
    const QImage &image() const { return m_image; }
    // The scan's extent on the sheet, mm.
    QSizeF sizeMm() const { return m_sizeMm; }
    // Whether sizeMm came from the file's resolution rather than from the page.
    bool resolutionRecorded() const { return m_resolutionRecorded; }

    // The scan's rectangle in device pixels: its top-left corner at offsetMm from the sheet's
    // corner, pxPerMm device pixels to the millimetre on both axes.
    QRectF targetRect(double pxPerMm, QPointF offsetMm) const;
    // Draws the scan into target (device pixels) over the white paper, blended toward the
    // white so that strength of it remains (1 draws it as scanned). A picture larger than the target
    // is reduced by averaging first (kept for the next call of the same size), so thin lines
    // of the blank survive small zooms.
    void drawLightened(QPainter &painter, const QRectF &target, double strength = UnderlayStrength) const;

private:
    static BlankScan loadImage(const QString &fileName, QSizeF pageMm, QString *error);
    static BlankScan loadPdf(const QString &fileName, QString *error);
    const QImage &reducedTo(QSize size) const;

    QImage m_image;
    QSizeF m_sizeMm;
    bool m_resolutionRecorded = false;
    mutable QImage m_reduced;  // m_image reduced to the last target's size
};

} // namespace blankomat
