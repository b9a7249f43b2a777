/*
 * Loads a scan of a blank from an image file or from the first page of a PDF, works out its extent
 * on the sheet in millimetres, and draws it faded under the layout. load picks the path by file
 * extension. Images take their size from their recorded dots per metre, or else from the page;
 * they are flattened onto white and capped at MaxDpi. PDF pages are rendered at PdfDpi and sized
 * from their points. Drawing goes through reducedTo, which keeps one smoothly reduced copy for the
 * last target size, so repaints at the same size scale only once.
 */
#include "render/BlankScan.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <poppler-qt6.h>

#include <cmath>

namespace blankomat {

namespace {

constexpr double MmPerInch = 25.4;
constexpr double PointsPerInch = 72.0;

// Qt gives an image whose file records no resolution the default one of a new image; a file
// that records exactly that value is taken to record none (scanners write 150, 200, 300, 600).
bool hasOwnResolution(const QImage &image)
{
    // A new 1x1 image carries Qt's default resolution, so the comparison follows whatever default
    // this Qt build gives rather than a fixed number.
    const QImage fresh(1, 1, QImage::Format_RGB32);
    return image.dotsPerMeterX() != fresh.dotsPerMeterX() || image.dotsPerMeterY() != fresh.dotsPerMeterY();
}

// Transparent parts of a scan read as the paper's white.
QImage onWhite(const QImage &image)
{
    // Only images with alpha are repainted over a white RGB32 sheet; the kept picture then has no
    // transparency left to mix with the painter's opacity later.
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

// The picture reduced by averaging so that it holds at most MaxDpi over its extent.
QImage atMostMaxDpi(const QImage &image, QSizeF sizeMm)
{
    const double maxPxPerMm = BlankScan::MaxDpi / MmPerInch;
    // Example: a 210 mm wide page allows ceil(210 × 200 / 25.4) = ceil(1653.5) = 1654 px, so a 600
    // dpi scan (about 4961 px) is reduced to 1654, while a 150 dpi scan (about 1240 px) is kept as
    // it is.
    const QSize limit(int(std::ceil(sizeMm.width() * maxPxPerMm)), int(std::ceil(sizeMm.height() * maxPxPerMm)));
    if (image.width() <= limit.width() && image.height() <= limit.height())
        return image;
    // boundedTo caps each axis on its own, so an axis already under its limit keeps its pixel
    // count and only the other axis shrinks.
    return image.scaled(limit.boundedTo(image.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A null error pointer lets callers ignore the reason.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

QString BlankScan::FileDialogFilter()
{
    return QStringLiteral("Сканы бланка (*.png *.jpg *.jpeg *.tif *.tiff *.pdf);;Все файлы (*)");
}

BlankScan BlankScan::load(const QString &fileName, QSizeF pageMm, QString *error)
{
    // Cleared first, so a successful load never leaves the reason from an earlier call.
    setError(error, QString());
    if (!QFileInfo(fileName).isFile()) {
        setError(error, QStringLiteral("Файл не найден: %1").arg(fileName));
        return {};
    }
    // Only the extension (in any case) selects the PDF path; any other file goes to the image
    // reader.
    if (fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return loadPdf(fileName, error);
    return loadImage(fileName, pageMm, error);
}

BlankScan BlankScan::loadImage(const QString &fileName, QSizeF pageMm, QString *error)
{
    QImageReader reader(fileName);
    // The format is taken from the content, so a file whose extension names the wrong format still
    // reads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        setError(error, QStringLiteral("Не удалось прочитать изображение %1: %2").arg(fileName, reader.errorString()));
        return {};
    }
    BlankScan scan;
    scan.m_resolutionRecorded = hasOwnResolution(image);
    if (scan.m_resolutionRecorded) {
        // Example: 2480 px at 11811 dots per metre (300 dpi) gives 2480 × 1000 / 11811 ≈ 210.0 mm.
        scan.m_sizeMm = QSizeF(image.width() * 1000.0 / image.dotsPerMeterX(),
                               image.height() * 1000.0 / image.dotsPerMeterY());
    } else {
        // Without a recorded resolution, the scan is stretched over the whole page, whatever its
        // pixel size.
        scan.m_sizeMm = pageMm;
    }
    // The cap depends on the final millimetre size, so it must come after the size is decided.
    scan.m_image = atMostMaxDpi(onWhite(image), scan.m_sizeMm);
    return scan;
}

BlankScan BlankScan::loadPdf(const QString &fileName, QString *error)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(fileName);
    if (!document || document->isLocked() || document->numPages() < 1) {
        setError(error, QStringLiteral("Не удалось открыть PDF %1").arg(fileName));
        return {};
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    // The page is rendered at PdfDpi, which equals MaxDpi, so the result is not passed through
    // atMostMaxDpi.
    const QImage image = page ? page->renderToImage(PdfDpi, PdfDpi) : QImage();
    if (image.isNull()) {
        setError(error, QStringLiteral("Не удалось прочитать первую страницу PDF %1").arg(fileName));
        return {};
    }
    BlankScan scan;
    // The page's size in points fixes its extent, so a PDF always counts as having a recorded
    // resolution.
    scan.m_resolutionRecorded = true;
    const QSizeF points = page->pageSizeF();
    // Example: 595 pt × 25.4 / 72 ≈ 209.9 mm.
    scan.m_sizeMm = points * (MmPerInch / PointsPerInch);
    scan.m_image = onWhite(image);
    return scan;
}

QRectF BlankScan::targetRect(double pxPerMm, QPointF offsetMm) const
{
    // Example: a 210 × 297 mm scan at offset (0, 0) and 4 px/mm spans 840 × 1188 px.
    return {offsetMm * pxPerMm, m_sizeMm * pxPerMm};
}

const QImage &BlankScan::reducedTo(QSize size) const
{
    // The picture is reduced here only; a picture that is no larger than the target is returned as
    // kept, and the painter scales it up.
    if (m_image.width() <= size.width() && m_image.height() <= size.height())
        return m_image;
    // The cache is keyed by size alone, so targets of alternating sizes rescale on every call.
    if (m_reduced.size() != size)
        m_reduced = m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m_reduced;
}

void BlankScan::drawLightened(QPainter &painter, const QRectF &target, double strength) const
{
    if (isNull() || target.isEmpty())
        return;
    // The rectangle is rounded to whole pixels, and a target narrower than half a pixel still asks
    // for at least 1 × 1.
    const QSize size = target.size().toSize().expandedTo(QSize(1, 1));
    // save and restore keep the opacity and the smoothing hint from leaking into what the caller
    // draws next.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(strength);
    painter.drawImage(target, reducedTo(size));
    painter.restore();
}

} // namespace blankomat
