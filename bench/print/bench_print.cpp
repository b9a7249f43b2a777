/*
 * Times drawing one page at 600 dpi two ways: through a QPrinter that writes a PDF, and onto a
 * white QImage of the sheet. Page holds a fixed graduate with 30 subjects, the layout with
 * appendix lines, fonts and the school's texts; compose wraps whatever painter it is given in a
 * PainterCanvas and CompositionFrame and lets PageComposer draw the requested part. Each benchmark
 * takes the part from its argument and reports only aggregates of five repetitions.
 */
#include "TableLayout.h"

#include "data/Pupil.h"
#include "print/PrinterUtils.h"
#include "render/CompositionFrame.h"
#include "render/PageComposer.h"
#include "render/PageContent.h"
#include "render/PainterCanvas.h"
#include "render/PreviewGeometry.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace blankomat;

namespace {

constexpr int Dpi = 600;

struct Page
{
    TableLayout layout;
    PageFonts fonts;
    PageContent content;
    TPupil pupil;

    // content.pupil points at this object's own pupil, so a copied or moved Page would point at
    // the wrong graduate; marks cycle 3, 4, 5 (i = 4 gives "4").
    Page()
    {
        layout = titulLayout();
        addAppendixLines(layout);
        pupil.FIO = QStringLiteral("Петровская Александра Игоревна");
        pupil.AttNumber = QStringLiteral("07724000000123");
        pupil.Birthday = QDate(2007, 3, 5);
        for (int i = 0; i < 30; ++i) {
            content.SubjectNames << QStringLiteral("Учебный предмет %1").arg(i);
            pupil.Marks << QString::number(3 + i % 3);
        }
        pupil.SubjCount = 30;
        content.pupil = &pupil;
        content.schoolLines = {QStringLiteral("муниципальное бюджетное общеобразовательное учреждение"),
                               QStringLiteral("\"Средняя общеобразовательная школа № 1\"")};
        content.townLines = {QStringLiteral("г. Энск")};
        content.director = QStringLiteral("Иванова И.И.");
        content.God = QStringLiteral("2025");
        content.IssueDateText = QStringLiteral("05 июня 2025 года");
    }

    // Canvas and frame are rebuilt per call so they are bound to the painter of this call.
    void compose(TPart part, MmDrawing &drawing, QPainter &painter)
    {
        PainterCanvas canvas(&painter);
        CompositionFrame frame(drawing, canvas, fonts, layout);
        benchmark::DoNotOptimize(PageComposer(frame).DrawPage(part, content));
    }
};

MmDrawing printerDrawing()
{
    // Both benchmarks draw in printer mode at 600 dpi, so the PDF and the image get the same page
    // geometry.
    MmDrawing drawing(96);
    drawing.OutputMode = TOutputMode::Printer;
    drawing.PrinterDpiX = drawing.PrinterDpiY = Dpi;
    return drawing;
}

// As a print job does it: paper and orientation set, resolution and margins read, the page
// composed on the printer's painter, the document ended (the PDF written).
void printToPdf(benchmark::State &state)
{
    const TPart part = TPart(state.range(0));
    const QSize sheet = PreviewGeometry::PageSizeMm(part);
    Page page;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    printer.setResolution(Dpi);
    // Every iteration repeats a print job's setup; the QPainter on the printer begins the document
    // and end() finishes it, so writing the PDF is timed.
    for (auto _ : state) {
        MmDrawing drawing = printerDrawing();
        PrinterUtils::SetPrinterPaperSize(printer, sheet.height(), sheet.width());
        PrinterUtils::SetPrinterOrientation(printer, QPageLayout::Landscape);
        PrinterUtils::ReadPrinterResolution(printer, drawing);
        drawing.PrinterMargins = PrinterUtils::ReadPrinterMargins(printer);
        QPainter painter(&printer);
        page.compose(part, drawing, painter);
        painter.end();
    }
}

// The same page on a white 600 dpi picture of the sheet.
void composeOnImage(benchmark::State &state)
{
    const TPart part = TPart(state.range(0));
    const QSize sheet = PreviewGeometry::PageSizeMm(part);
    Page page;
    // Millimetres to pixels at 600 dpi: a 210 mm side gives 210 / 25.4 × 600 ≈ 4960.6, rounded to
    // 4961; 600 / 0.0254 ≈ 23622 dots per metre.
    QImage image(qRound(sheet.width() / 25.4 * Dpi), qRound(sheet.height() / 25.4 * Dpi), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(Dpi / 0.0254));
    image.setDotsPerMeterY(qRound(Dpi / 0.0254));
    for (auto _ : state) {
        MmDrawing drawing = printerDrawing();
        // The sheet is whitened each time so every iteration draws on a clean page; the painter
        // ends when it leaves scope.
        image.fill(Qt::white);
        QPainter painter(&image);
        page.compose(part, drawing, painter);
    }
}

} // namespace

// Arg passes the part as an int; each benchmark casts state.range(0) back to TPart.
BENCHMARK(printToPdf)->Arg(pTitul)->Arg(pBack)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(composeOnImage)->Arg(pTitul)->Arg(pBack)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    // The platform is picked when QApplication is built, so it must be set first; offscreen lets
    // this run with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
