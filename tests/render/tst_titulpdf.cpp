/*
 * Prints the title page through the composer onto a 600 dpi PDF page with QPrinter, and rasterises
 * that page with pdftoppm. A canvas subclass records each text's string, cell and font descent as
 * it is drawn. Each record is checked against the picture: the ink baseline plus the descent must
 * land within 0.1 mm of the expected line Y, and the ink start or centre within 0.3 mm of the
 * expected X. The painter must end before the PDF is rasterised, and the page.png written then is
 * the file the QR decoder reads back.
 */
#include "../qr/QRReading.h"
#include "ElementQr.h"
#include "PrintedPage.h"
#include "TableLayout.h"
#include "layout/ImgQR.h"
#include "render/CompositionFrame.h"
#include "render/PageContent.h"
#include "render/PainterCanvas.h"
#include "render/QrOutput.h"
#include "render/TitulComposer.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <map>


using namespace blankomat;

namespace {

constexpr int Dpi = 600;
// About 23.62 pixels per millimetre at 600 dpi.
constexpr double PxPerMm = Dpi / 25.4;
// 4.499 mm between successive school and town lines in the expected table; LocationLine must end
// at 64.2 + 3 * Pitch = 77.697.
constexpr double Pitch = 11 * 0.409;


// A printer canvas that also notes where each text went and in which font.
class NotingCanvas : public PainterCanvas
{
public:
    using PainterCanvas::PainterCanvas;
    struct Written
    {
        QString text;
        QRect cell;
        // Descent of the current font in printer pixels; adding it to the ink baseline gives the
        // cell's bottom edge.
        int descent;
    };
    void textOut(int left, int top, const QString &text) override
    {
        PainterCanvas::textOut(left, top, text);
        // Metrics are taken against the painter's device, so the descent is in 600 dpi pixels
        // rather than screen pixels.
        const QFontMetrics metrics(font(), painter()->device());
        written.append({text, QRect(QPoint(left, top), textExtent(text)), metrics.descent()});
    }
    QVector<Written> written;
};

QImage rasterise(const QString &pdf, const QString &dir)
{
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                                                QStringLiteral("-singlefile"), pdf, dir + QStringLiteral("/page")});
    // A timeout or a nonzero exit gives a null image, which the test reports as a pdftoppm
    // failure.
    if (!pdftoppm.waitForFinished(120000) || pdftoppm.exitCode() != 0)
        return {};
    // With -singlefile the output is dir/page.png, without a page-number suffix.
    return QImage(dir + QStringLiteral("/page.png")).convertToFormat(QImage::Format_Grayscale8);
}

using printedpage::dark;

// The baseline of the ink inside a text's cell (its descenders may reach a little below).
int inkBaseline(const QImage &image, const QRect &cell)
{
    // The box is stretched 8 pixels downward and clipped to the picture, so ink at and just below
    // the cell's bottom row is still searched.
    return printedpage::inkBaselinePx(image, cell.adjusted(0, 0, 0, 8).intersected(image.rect()));
}

// Leftmost and rightmost inked columns within the cell's rows, searched a little wider.
QPair<int, int> inkColumns(const QImage &image, const QRect &cell)
{
    int first = -1;
    int last = -1;
    // Columns are widened 60 pixels (about 2.5 mm) on each side, because glyph side bearings can
    // put ink outside the cell; rows are not widened.
    for (int x = qMax(0, cell.left() - 60); x <= qMin(image.width() - 1, cell.right() + 60); ++x) {
        for (int y = qMax(0, cell.top()); y <= qMin(image.height() - 1, cell.bottom()); ++y) {
            if (dark(image, x, y)) {
                if (first < 0)
                    first = x;
                last = x;
                // The first dark pixel is enough to mark the column inked; the scan moves on to
                // the next column.
                break;
            }
        }
    }
    // {-1, -1} when no column has ink.
    return {first, last};
}

} // namespace

class TestTitulPdf : public QObject
{
    Q_OBJECT

private slots:
    // The title page composed in printer mode on a PDF page of the title sheet (landscape,
    // margins and corrections zero, 600 dpi), rasterised by poppler: each text's cell stands
    // on its line and the QR code reads back.
    void printedPage()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("titul.pdf"));

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(Dpi);
        printer.setPageLayout(QPageLayout(QPageSize(QSizeF(155, 220), QPageSize::Millimeter),
                                          QPageLayout::Landscape, QMarginsF(), QPageLayout::Millimeter));
        // A paint rect starting at the origin means painter pixels coincide with page pixels,
        // which the millimetre checks below rely on.
        QCOMPARE(printer.pageLayout().paintRectPixels(Dpi).topLeft(), QPoint(0, 0));

        MmDrawing drawing(96);
        drawing.OutputMode = TOutputMode::Printer;
        drawing.PrinterDpiX = printer.resolution();
        drawing.PrinterDpiY = printer.resolution();

        TableLayout layout = titulLayout();
        // Set below its final place, so that the check after the loop shows the composer moved it.
        layout.lines[QStringLiteral("LocationLine")].Y = 75.0;  // three school lines push it to 77.697

        TPupil pupil;
        pupil.FIO = QStringLiteral("Петровская Александра Игоревна");
        pupil.AttNumber = QStringLiteral("07724000012345");
        PageContent content;
        content.pupil = &pupil;
        content.Dublicat = true;
        content.schoolLines = {QStringLiteral("Муниципальное бюджетное"), QStringLiteral("общеобразовательное учреждение"),
                               QStringLiteral("СОШ № 1")};
        content.townLines = {QStringLiteral("г. Тула"), QStringLiteral("Тульской области")};
        content.sIOStatus = QStringLiteral("И.о.");
        content.ioStatusLines = {QStringLiteral("И.о.")};
        content.addIOSlash = true;
        content.director = QStringLiteral("Петров П.П.");
        content.God = QStringLiteral("2025");
        content.IssueDateText = QStringLiteral("28 июня 2025 года");

        MmDrawing screen(96);
        QWidget panel;
        TImgQR element(&panel, nullptr, &screen);
        RegionChoice region;
        region.RegionCode = QStringLiteral("071");
        region.FsDate = QStringLiteral("28.06.2025");
        element.SetRegion(region);
        ElementQr qr(element);

        PageFonts fonts;
        QPainter painter;
        QVERIFY(painter.begin(&printer));
        NotingCanvas canvas(&painter);
        CompositionFrame frame(drawing, canvas, fonts, layout);
        TitulComposer(frame, content, &qr).DrawTitulPage();
        // Ending the painter finishes the PDF file before pdftoppm reads it.
        painter.end();

        const QImage page = rasterise(pdf, dir.path());
        QVERIFY2(!page.isNull(), "pdftoppm failed");
        // Qt rounds the custom page to whole points (220.13 x 154.87 mm); poppler rounds up.
        QCOMPARE(page.width(), qCeil(624 / 72.0 * Dpi));
        QCOMPARE(page.height(), qCeil(439 / 72.0 * Dpi));

        // Where each text belongs: its line's Y, and the X its ink starts at or centres on.
        struct Expected
        {
            double y;
            double x;
            bool centred;
        };
        const std::map<QString, Expected> expected = {
            {QStringLiteral("ДУБЛИКАТ"), {22.0, 35, false}},
            {QStringLiteral("Петровская"), {35.4, 165, true}},
            {QStringLiteral("Александра Игоревна"), {45.2, 165, true}},
            {QStringLiteral("2025"), {55.6, 131, false}},
            {QStringLiteral("Муниципальное бюджетное"), {64.2, 165, true}},
            {QStringLiteral("общеобразовательное учреждение"), {64.2 + Pitch, 165, true}},
            {QStringLiteral("СОШ № 1"), {64.2 + 2 * Pitch, 165, true}},
            {QStringLiteral("г. Тула"), {64.2 + 3 * Pitch, 165, true}},
            {QStringLiteral("Тульской области"), {64.2 + 4 * Pitch, 165, true}},
            {QStringLiteral("И.о."), {98.0, 165, true}},
            {QStringLiteral("/"), {104.6, 119.5, true}},
            {QStringLiteral("Петров П.П."), {124.4, 170, false}},
            {QStringLiteral("28 июня 2025 года"), {120.2, 55, true}},
        };
        // The counts are compared first; then every written text must be a key of the map.
        QCOMPARE(int(canvas.written.size()), int(expected.size()));
        for (const NotingCanvas::Written &w : canvas.written) {
            const auto it = expected.find(w.text);
            QVERIFY2(it != expected.end(), qPrintable(w.text));
            const int baseline = inkBaseline(page, w.cell);
            QVERIFY2(baseline > 0, qPrintable(w.text));
            // For example, a baseline at 500 px with a 20 px descent gives 520 / 23.62 ≈ 22.01 mm,
            // within 0.1 mm of the 22.0 line for ДУБЛИКАТ.
            const double bottomMm = (baseline + w.descent) / PxPerMm;
            QVERIFY2(qAbs(bottomMm - it->second.y) <= 0.1,
                     qPrintable(QStringLiteral("%1: bottom %2 mm, line %3 mm").arg(w.text).arg(bottomMm).arg(it->second.y)));

            // Horizontally within the glyphs' side bearings.
            const auto [first, last] = inkColumns(page, w.cell);
            // The centre adds 1 because last is the left edge of the last inked column; first 3000
            // and last 4795 give 3898 px ≈ 165.0 mm.
            const double inkMm = it->second.centred ? (first + last + 1) / 2.0 / PxPerMm : first / PxPerMm;
            QVERIFY2(qAbs(inkMm - it->second.x) <= 0.3,
                     qPrintable(QStringLiteral("%1: ink at %2 mm, expected %3 mm").arg(w.text).arg(inkMm).arg(it->second.x)));
        }
        // The three school lines moved LocationLine from 75.0 to 64.2 + 3 * 4.499 = 77.697 mm.
        QVERIFY(qAbs(layout.lines.value(QStringLiteral("LocationLine")).Y - (64.2 + 3 * Pitch)) < 1e-9);

        // The code printed itself at its place and reads back as the graduate's payload.
        QString error;
        // The same page.png that rasterise wrote, so the code is read from the printed page
        // itself.
        const QByteArray decoded = qrtest::zbarDecodeFile(dir.filePath(QStringLiteral("page.png")), &error);
        QCOMPARE(decoded, element.QRDataBytes());
        // The payload begins with the pupil's name, then the region code, separated by '|'.
        QVERIFY(element.QRDataString().startsWith(QStringLiteral("Петровская Александра Игоревна|071|")));
    }
};

QTEST_MAIN(TestTitulPdf)
#include "tst_titulpdf.moc"
