/*
 * Writes a class proof as one PDF. For each graduate and each chosen page it opens a PDF page of
 * that sheet's size and composes it with the page composer a print job uses. Composition runs on a
 * private printer-mode copy of the drawing at 600 dpi with no margins. Output goes through
 * QSaveFile, so only commit makes the file appear, while a stop or a failure cancels it. A second,
 * preview-mode copy draws the grey blank imitation at device scale, and composition warnings are
 * gathered per page with the graduate's name.
 */
#include "print/ProofPdf.h"

#include "print/PrintError.h"
#include "render/BlankImitation.h"
#include "render/CompositionFrame.h"
#include "render/PageComposer.h"
#include "render/PageContent.h"
#include "render/PainterCanvas.h"
#include "render/PreviewGeometry.h"

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace blankomat {

namespace {

// The sheet as the print job hands it to the printer: the short side is the paper's width,
// turned to landscape; no unprintable margin.
QPageLayout sheetLayout(TPart page)
{
    const QSize sheet = PreviewGeometry::PageSizeMm(page);
    // Height and width are swapped in the page size and Landscape turns the page back; for
    // example, a 220 x 155 sheet becomes 155 x 220 mm paper laid out as 220 x 155.
    return QPageLayout(QPageSize(QSizeF(sheet.height(), sheet.width()), QPageSize::Millimeter), QPageLayout::Landscape,
                       QMarginsF(), QPageLayout::Millimeter);
}

QString cannotWriteText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Не удалось записать файл \"%1\": %2").arg(QDir::toNativeSeparators(fileName), reason);
}

} // namespace

ProofPdf::ProofPdf(const MmDrawing &drawing, const PageFonts &fonts, PageLayout &layout, QrOutput *qr)
    : m_printer(drawing)
    , m_imitation(drawing)
    , m_fonts(fonts)
    , m_layout(layout)
    , m_qr(qr)
{
    m_printer.OutputMode = TOutputMode::Printer;
    // The same dots per inch on both axes and zero margins tie millimetres to PDF device dots,
    // whatever printer is installed.
    m_printer.PrinterDpiX = m_printer.PrinterDpiY = Dpi;
    m_printer.PrinterMargins = TPrinterMargins{};
    m_imitation.OutputMode = TOutputMode::Preview;
    // Zoom is the ratio of the PDF's 600 dpi to the screen's resolution, so one preview pixel
    // lands on one device dot.
    m_imitation.Zoom = static_cast<float>(Dpi / drawing.ScreenDpi);
    m_imitation.UpdateScreenScale();
}

QString ProofPdf::nothingToWriteText()
{
    return QStringLiteral("Нет выпускников или не выбрана ни одна страница.");
}

ProofPdf::Outcome ProofPdf::write(const Request &request, const PageContent &content, const QVector<TPupil> &pupils,
                                  const Progress &progress)
{
    m_warnings.clear();
    // The page count is graduates times chosen pages; if either is empty the count is 0, and the
    // error comes before any file is opened.
    const int total = int(pupils.size() * request.pages.size());
    if (total == 0)
        throw PrintError(nothingToWriteText());

    QSaveFile file(request.fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw PrintError(cannotWriteText(request.fileName, file.errorString()));
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("Бланкомат"));
    writer.setResolution(Dpi);
    // The first page's layout must be set before the painter begins, since begin opens that page;
    // later pages set theirs just before newPage.
    writer.setPageLayout(sheetLayout(request.pages.constFirst()));

    QPainter painter;
    if (!painter.begin(&writer))
        throw PrintError(cannotWriteText(request.fileName, file.errorString()));
    // The copy takes each graduate in turn, so the caller's content is left unchanged.
    PageContent graduate = content;
    int written = 0;
    for (const TPupil &pupil : pupils) {
        graduate.pupil = &pupil;
        for (const TPart page : request.pages) {
            // There is no newPage for the very first page, because begin has already opened it.
            if (written > 0) {
                writer.setPageLayout(sheetLayout(page));
                writer.newPage();
            }
            composePage(painter, page, graduate, request);
            ++written;
            // A false from progress ends the painter and drops the temporary file, so no partial
            // proof and no change to an existing file remain.
            if (progress && !progress(written, total)) {
                painter.end();
                file.cancelWriting();
                return Outcome::Stopped;
            }
        }
    }
    painter.end();
    if (!file.commit())
        throw PrintError(cannotWriteText(request.fileName, file.errorString()));
    return Outcome::Written;
}

// Each page starts as a fresh printer page would: black, thin pen, "Times New Roman".
void ProofPdf::composePage(QPainter &painter, TPart page, const PageContent &content, const Request &request)
{
    // Save and restore keep one page's font, pen and colour changes from reaching the next page.
    painter.save();
    QFont font = painter.font();
    font.setFamily(QStringLiteral("Times New Roman"));
    painter.setFont(font);
    PainterCanvas canvas(&painter);
    if (request.withBlank)
        drawBlank(painter, canvas, page, request);
    CompositionFrame frame(m_printer, canvas, m_fonts, m_layout);
    const QStringList pageWarnings = PageComposer(frame, m_qr).DrawPage(page, content);
    for (const QString &warning : pageWarnings)
        m_warnings << content.pupil->FIO + QStringLiteral(": ") + warning;
    painter.restore();
}

void ProofPdf::drawBlank(QPainter &painter, PainterCanvas &canvas, TPart page, const Request &request)
{
    const auto scan = request.scans.constFind(page);
    // A page missing from the scan map, or whose scan is null, falls back to the grey imitation.
    if (scan != request.scans.constEnd() && !scan->scan.isNull()) {
        // 600 dots per inch over 25.4 mm per inch gives about 23.6 dots per millimetre.
        const double dotsPerMm = Dpi / 25.4;
        scan->scan.drawLightened(painter, scan->scan.targetRect(dotsPerMm, scan->offsetMm));
        return;
    }
    BlankImitation::DrawImitation(canvas, page, m_imitation, m_layout);
    // Black is set after the imitation, so the composition that follows starts with black text
    // whatever colour the imitation left.
    canvas.setTextColor(Qt::black);
}

} // namespace blankomat
