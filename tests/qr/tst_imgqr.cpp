/*
 * Tests the QR element of the title-sheet preview together with its pad: its default placement,
 * hint text, movement and rescaling, activation, visibility, payload composition from region
 * fields and mouse signals. The pictures are then checked end to end. The preview panel is grabbed
 * and decoded with zbarimg. Printing goes to a 600 dpi PDF that pdftoppm rasterises, so the
 * decoded bytes and the position of the finder pattern can be compared with PrintRect. Each test
 * builds its own PreviewFixture, so no state carries between tests. initTestCase sets the Russian
 * locale, which the decimal commas in the expected hints rely on.
 */
#include "QRReading.h"
#include "layout/ElementHints.h"
#include "layout/ImgQR.h"
#include "layout/QRPad.h"
#include "qr/QRPayload.h"
#include "render/MmDrawing.h"
#include "render/PainterCanvas.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace blankomat;

namespace {

// Thirty Cyrillic letters; with the region fixture and this number the payload needs a version 5
// symbol, as clearRemovesSymbol expects.
const QString LongName = QStringLiteral("Петровская Александра Игоревна");
const QString AttNumber = QStringLiteral("07724000012345");
// Not white, so a grabbed picture shows whether the element paints its quiet zone or lets the page
// through.
const QColor PageColour(0xF0, 0xF0, 0xE8);

// Region shown by code, so payloads built with it carry the code 077, as
// printCarriesCurrentPayload expects.
RegionChoice moscow()
{
    RegionChoice region;
    region.RegionCode = QStringLiteral("077");
    region.RegionName = QStringLiteral("г. Москва");
    region.RegionView = rvRegionCode;
    region.FsDate = QStringLiteral("28.06.2025");
    return region;
}

// The preview panel with the pad and the element as the main window builds them.
struct PreviewFixture
{
    explicit PreviewFixture(float zoom = 1.5f)
    {
        // The scale must be updated before the panel is sized from PxPerMmX and PxPerMmY.
        drawing.Zoom = zoom;
        drawing.UpdateScreenScale();
        // The title sheet, 220 x 155 mm, at the preview scale.
        panel.resize(qCeil(220 * drawing.PxPerMmX), qCeil(155 * drawing.PxPerMmY));
        panel.setAutoFillBackground(true);
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, PageColour);
        panel.setPalette(palette);
        // The pad is created before the element because the element's constructor takes it.
        pad = new QRPad(&panel);
        qr = new TImgQR(&panel, pad, &drawing);
    }

    MmDrawing drawing{96};
    // Declared after drawing, so the panel and its child widgets are destroyed while the drawing
    // they point to still exists.
    QWidget panel;
    QRPad *pad;
    TImgQR *qr;
};

QRect expectedRect(const MmDrawing &d, int x, double y)
{
    // Each edge is rounded separately from millimetres; the size is always 20 mm.
    const auto px = [&](double mm) { return qRound(mm * d.PxPerMmX); };
    return QRect(px(x), px(y), px(20), px(20));
}

// A PDF page of the title sheet as the print job sets it up: 220 x 155 mm landscape at 600 dpi.
struct PdfPage
{
    PdfPage(const QString &path, QMarginsF marginsMm)
        : printer(QPrinter::HighResolution)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(600);
        // A 155 x 220 mm portrait size turned landscape gives the 220 x 155 mm sheet; the margins
        // set the printable area whose origin printedPageDecodes reads back.
        printer.setPageLayout(QPageLayout(QPageSize(QSizeF(155, 220), QPageSize::Millimeter),
                                          QPageLayout::Landscape, marginsMm, QPageLayout::Millimeter));
    }
    QPrinter printer;
};

QImage rasterise(const QString &pdf, const QString &dir)
{
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-png"),
                                                QStringLiteral("-singlefile"), pdf, dir + QStringLiteral("/page")});
    // A null image signals failure or a run longer than two minutes; with -singlefile the output
    // is the prefix plus .png, with no page number.
    if (!pdftoppm.waitForFinished(120000) || pdftoppm.exitCode() != 0)
        return {};
    return QImage(dir + QStringLiteral("/page.png"));
}

int firstDarkColumn(const QImage &image, int row)
{
    // A pixel counts as dark below grey 128; -1 means the row has none.
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, row)) < 128)
            return x;
    return -1;
}

int firstDarkRow(const QImage &image, int column)
{
    for (int y = 0; y < image.height(); ++y)
        if (qGray(image.pixel(column, y)) < 128)
            return y;
    return -1;
}

} // namespace

class TestImgQR : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Hint numbers use this locale's decimal comma, as "111,0" in the expected text shows.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    void creation()
    {
        PreviewFixture f;
        QCOMPARE(f.qr->X(), 5);
        QCOMPARE(f.qr->Y(), 111.0);
        QVERIFY(f.qr->IsEmpty());
        QVERIFY(!f.qr->IsActive());
        QVERIFY(!f.qr->IsDragging());
        QCOMPARE(f.qr->RegionView(), rvRegionCode);
        QVERIFY(f.qr->QRDataString().isEmpty());
        QVERIFY(f.qr->Symbol().isNull());
        // Defaults: 5 mm from the left, 111 mm from the top, 20 mm square; the pad frames the
        // element with 2 px on every side.
        QCOMPARE(f.qr->geometry(), expectedRect(f.drawing, 5, 111));
        QCOMPARE(f.pad->geometry(), expectedRect(f.drawing, 5, 111).adjusted(-2, -2, 2, 2));
        QVERIFY(!f.pad->IsLowered());
        QCOMPARE(f.qr->toolTip(), ElementHints::ToolTipFor(TImgQR::HintText(true, 5, 111)));
        QVERIFY(f.qr->toolTip().contains(QStringLiteral("НЕДОСТАТОЧНО ДАННЫХ")));
        QCOMPARE(f.qr->cursor().shape(), Qt::SizeAllCursor);
    }

    void hint_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("position");
        // Y is written with one decimal, right-aligned to four characters, so 5.2 becomes " 5,2"
        // while 111.0 fills the width; X is a whole number and keeps a minus sign.
        QTest::newRow("111 mm") << 5 << 111.0 << QStringLiteral("Слева <b>5</b> мм;<br>Сверху <b>111,0</b> мм");
        QTest::newRow("tenths, padded to four") << 12 << 5.2 << QStringLiteral("Слева <b>12</b> мм;<br>Сверху <b> 5,2</b> мм");
        QTest::newRow("negative") << -3 << 0.4 << QStringLiteral("Слева <b>-3</b> мм;<br>Сверху <b> 0,4</b> мм");
    }

    void hint()
    {
        QFETCH(int, x);
        QFETCH(double, y);
        QFETCH(QString, position);
        // The first argument says whether the element is empty, as drawQR's use with
        // expected.isEmpty() shows; false gives the hint for an element with data.
        const QString hint = TImgQR::HintText(false, x, y);
        QVERIFY2(hint.startsWith(QStringLiteral("<b>QR-код</b><p><p>") + position), qPrintable(hint));
        QVERIFY(hint.endsWith(QStringLiteral("удерживайте <b>Ctrl</b> вместе со стрелками.")));
    }

    void settersMoveElementAndPad()
    {
        PreviewFixture f(1.0f);
        // Without a region nothing is composed; MakeQRDataString afterwards sets the payload
        // without touching position or hint.
        f.qr->DrawQR(QStringLiteral("Ivanov Ivan"), QStringLiteral("1"));  // no region: empty hint
        f.qr->SetRegion(moscow());
        f.qr->MakeQRDataString(QStringLiteral("Ivanov Ivan"), QStringLiteral("1"));

        f.qr->setToolTip(QStringLiteral("unchanged"));
        // 5 and 111 are the current position, so the test expects these setters to leave the tool
        // tip alone.
        f.qr->SetX(5);
        f.qr->SetY(111.0);
        QCOMPARE(f.qr->toolTip(), QStringLiteral("unchanged"));

        // A real move updates the element, the pad and the tool tip together.
        f.qr->SetX(40);
        QCOMPARE(f.qr->geometry(), expectedRect(f.drawing, 40, 111));
        QCOMPARE(f.pad->geometry(), expectedRect(f.drawing, 40, 111).adjusted(-2, -2, 2, 2));
        QVERIFY(f.qr->toolTip().contains(QStringLiteral("Слева <b>40</b>")));

        f.qr->SetY(20.6);
        QCOMPARE(f.qr->geometry(), expectedRect(f.drawing, 40, 20.6));
        QCOMPARE(f.pad->geometry(), expectedRect(f.drawing, 40, 20.6).adjusted(-2, -2, 2, 2));
        QVERIFY(f.qr->toolTip().contains(QStringLiteral("Сверху <b>20,6</b>")));

        // A zoom change moves nothing until ReScale.
        const QRect before = f.qr->geometry();
        f.drawing.Zoom = 2.0f;
        f.drawing.UpdateScreenScale();
        // The same Y again changes nothing; only ReScale converts the stored millimetres with the
        // new zoom.
        f.qr->SetY(20.6);
        QCOMPARE(f.qr->geometry(), before);
        f.qr->ReScale();
        QCOMPARE(f.qr->geometry(), expectedRect(f.drawing, 40, 20.6));
        QCOMPARE(f.pad->geometry(), expectedRect(f.drawing, 40, 20.6).adjusted(-2, -2, 2, 2));
    }

    void activeLowersPad()
    {
        PreviewFixture f;
        f.qr->SetActive(true);
        QVERIFY(f.qr->IsActive());
        // The pad's lowered state follows the element's active state both ways.
        QVERIFY(f.pad->IsLowered());
        f.qr->SetActive(false);
        QVERIFY(!f.qr->IsActive());
        QVERIFY(!f.pad->IsLowered());
    }

    void showAndHideWithPad()
    {
        PreviewFixture f;
        // The panel is shown first, because children of a hidden window never report themselves
        // visible.
        f.panel.show();
        f.qr->HideWithPad();
        QVERIFY(!f.qr->isVisible());
        QVERIFY(!f.pad->isVisible());
        f.qr->ShowWithPad();
        QVERIFY(f.qr->isVisible());
        QVERIFY(f.pad->isVisible());
    }

    // The element composes the payload from its region fields; a missing part leaves it empty
    // with the hint naming what is needed.
    void drawQR_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fio");
        QTest::addColumn<QString>("expected");
        // The payload order is name, region, number and date. Code view uses the code and name
        // view the name; a missing region part or a missing name leaves the payload empty.
        QTest::newRow("code") << int(rvRegionCode) << "001" << "" << "Ivanov_Ivan" << "Ivanov_Ivan|001|1|28.06.2025";
        QTest::newRow("name") << int(rvRegionName) << "001" << "Tula" << "Ivanov Ivan" << "Ivanov Ivan|Tula|1|28.06.2025";
        QTest::newRow("name view without a name") << int(rvRegionName) << "001" << "" << "Ivanov Ivan" << "";
        QTest::newRow("no name of the graduate") << int(rvRegionCode) << "001" << "" << "" << "";
    }

    void drawQR()
    {
        QFETCH(int, view);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, fio);
        QFETCH(QString, expected);
        PreviewFixture f;
        f.qr->SetRegionView(TRegionView(view));
        f.qr->SetRegionCode(code);
        f.qr->SetRegionName(name);
        f.qr->SetsDate(QStringLiteral("28.06.2025"));
        f.qr->DrawQR(fio, QStringLiteral("1"));
        QCOMPARE(f.qr->QRDataString(), expected);
        QCOMPARE(f.qr->IsEmpty(), expected.isEmpty());
        QCOMPARE(f.qr->Symbol().isNull(), expected.isEmpty());
        // The hint must match the payload: empty payload, no symbol and the empty-element hint go
        // together.
        QCOMPARE(f.qr->toolTip(), ElementHints::ToolTipFor(TImgQR::HintText(expected.isEmpty(), 5, 111)));
    }

    void clearRemovesSymbol()
    {
        PreviewFixture f;
        f.qr->SetRegion(moscow());
        f.qr->DrawQR(LongName, AttNumber);
        QVERIFY(!f.qr->Symbol().isNull());
        f.qr->Clear();
        QVERIFY(f.qr->IsEmpty());
        QVERIFY(f.qr->Symbol().isNull());
        // Recomposing brings it back.
        f.qr->DrawQR(LongName, AttNumber);
        // Clear keeps the region fields, so composing again gives the same version 5 symbol.
        QCOMPARE(f.qr->Symbol().Version, 5);
    }

    // What the user sees: the panel with the element on it, grabbed and decoded. The page
    // shows through the quiet zone.
    void screenPictureDecodes_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::newRow("150 %") << 1.5f;
        // Zoom 4.2 x 25.4 / 96, which the row name pairs with 4.2 px per mm.
        QTest::newRow("fit, 4.2 px/mm") << float(4.2 * 25.4 / 96);
        QTest::newRow("200 %") << 2.0f;
        QTest::newRow("300 %") << 3.0f;
    }

    void screenPictureDecodes()
    {
        QFETCH(float, zoom);
        PreviewFixture f(zoom);
        f.qr->SetRegion(moscow());
        f.qr->DrawQR(LongName, AttNumber);
        f.panel.show();
        // The grab must wait until the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel));

        const QImage screen = f.panel.grab().toImage();
        const QRect square = f.qr->geometry();
        // One pixel inside the square lies in the quiet zone and must show the page colour.
        QCOMPARE(screen.pixelColor(square.topLeft() + QPoint(1, 1)), PageColour);
        QString error;
        // QRDataBytes are the encoded bytes, so zbarimg must read them exactly off the whole
        // grabbed panel.
        QCOMPARE(qrtest::zbarDecode(screen, &error), f.qr->QRDataBytes());

        QImage alone(f.qr->size(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        // Rendering onto white at the element's own size, then doubling, checks the symbol without
        // the panel around it.
        f.qr->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(qrtest::zbarDecode(alone.scaled(alone.size() * 2), &error), f.qr->QRDataBytes());
    }

    void mouseSignals()
    {
        PreviewFixture f;
        f.panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
        QSignalSpy pressed(f.qr, &TImgQR::mousePressed);
        QSignalSpy moved(f.qr, &TImgQR::mouseMoved);
        QSignalSpy released(f.qr, &TImgQR::mouseReleased);
        QTest::mousePress(f.qr, Qt::LeftButton, {}, QPoint(10, 12));
        QTest::mouseMove(f.qr, QPoint(30, 15));
        QTest::mouseRelease(f.qr, Qt::LeftButton, {}, QPoint(30, 15));
        QCOMPARE(pressed.size(), 1);
        // The first signal argument is the button and the second the position in element
        // coordinates.
        QCOMPARE(pressed[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
        QCOMPARE(pressed[0][1].toPoint(), QPoint(10, 12));
        // Only the last move is checked, since more than one move event may arrive.
        QVERIFY(moved.size() >= 1);
        QCOMPARE(moved.last()[1].toPoint(), QPoint(30, 15));
        QCOMPARE(released.size(), 1);
        QCOMPARE(released[0][1].toPoint(), QPoint(30, 15));
    }

    void printRect()
    {
        MmDrawing d;
        d.OutputMode = TOutputMode::Printer;
        d.PrinterDpiX = d.PrinterDpiY = 600;
        d.PrinterMargins.Left = 0.25;
        d.PrinterMargins.Top = 0.1;
        d.Xcorr = 3;
        d.Ycorr = -2;
        // Round((5 / 25.4 - 0.25) * 600) = -32; Round((25 / 25.4 - 0.25) * 600) = 441.
        QCOMPARE(TImgQR::PrintRect(d, 5, 111.0), QRect(-32, 2562, 473, 472));
    }

    // The printed page, rasterised at 600 dpi: the symbol decodes to the payload bytes and its
    // square starts at MmToPrnX(X)/MmToPrnY(Y) whatever the calibration says.
    void printedPageDecodes_data()
    {
        QTest::addColumn<double>("xcorr");
        QTest::addColumn<double>("ycorr");
        QTest::addColumn<double>("marginMm");
        QTest::newRow("no correction, no margin") << 0.0 << 0.0 << 0.0;
        QTest::newRow("corrections ignored") << 3.5 << -2.0 << 0.0;
        // 6.35 mm is 0.25 in, which puts the printable area 150 px into the page at 600 dpi.
        QTest::newRow("printable area offset") << -1.5 << 4.0 << 6.35;
    }

    void printedPageDecodes()
    {
        QFETCH(double, xcorr);
        QFETCH(double, ycorr);
        QFETCH(double, marginMm);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("title.pdf"));

        PreviewFixture f;
        f.qr->SetRegion(moscow());
        f.qr->SetX(37);
        f.qr->SetY(93.4);
        f.qr->DrawQR(LongName, AttNumber);

        PdfPage page(pdf, QMarginsF(marginMm, marginMm, marginMm, marginMm));
        const int dpi = page.printer.resolution();
        QCOMPARE(dpi, 600);
        MmDrawing printerDrawing;
        printerDrawing.OutputMode = TOutputMode::Printer;
        printerDrawing.PrinterDpiX = printerDrawing.PrinterDpiY = dpi;
        // The paint rectangle's top-left is the printable-area origin in device pixels; the
        // drawing takes it back as margins in inches.
        const QPoint offset = page.printer.pageLayout().paintRectPixels(dpi).topLeft();
        printerDrawing.PrinterMargins.Left = offset.x() / double(dpi);
        printerDrawing.PrinterMargins.Top = offset.y() / double(dpi);
        printerDrawing.Xcorr = float(xcorr);
        printerDrawing.Ycorr = float(ycorr);
        {
            // The block ends the painter, which finishes the PDF before pdftoppm reads it.
            QPainter painter(&page.printer);
            PainterCanvas canvas(&painter);
            f.qr->Print(printerDrawing, canvas);
        }

        const QImage raster = rasterise(pdf, dir.path());
        QVERIFY(!raster.isNull());
        QVERIFY2(raster.width() > raster.height(), "page is not landscape");
        QString error;
        // pdftoppm has already written the PNG, so it is decoded straight from the file.
        QCOMPARE(qrtest::zbarDecodeFile(dir.filePath(QStringLiteral("page.png")), &error), f.qr->QRDataBytes());

        // The finder pattern's first dark column and row lie one stretched module inside the
        // square; the square's printable-area position plus the printable-area offset is where
        // it lands on the sheet.
        const QRect square = TImgQR::PrintRect(printerDrawing, 37, 93.4);
        // Modules plus the one-module quiet zone on each side.
        const int moduleCount = f.qr->Symbol().Modules + 2;
        // Rounded-up division: a 472 px square of 39 modules gives (472 + 38) / 39 = 13 px to the
        // first dark column.
        const int firstDarkX = offset.x() + square.left() + (square.width() + moduleCount - 1) / moduleCount;
        const int firstDarkY = offset.y() + square.top() + (square.height() + moduleCount - 1) / moduleCount;
        // One fifth down a 39-module square is module 7, still within the finder that spans
        // modules 1 to 7.
        const int midY = offset.y() + square.top() + square.height() / 5;  // through the top finders
        const int midX = offset.x() + square.left() + square.width() / 5;
        // Rasterising and rounding may shift an edge by one pixel.
        QVERIFY(qAbs(firstDarkColumn(raster, midY) - firstDarkX) <= 1);
        QVERIFY(qAbs(firstDarkRow(raster, midX) - firstDarkY) <= 1);
        // On the sheet: 37 mm and 93.4 mm plus one module, within 0.1 mm.
        const double moduleMm = 20.0 / moduleCount;
        // 25.4 / 600 mm per pixel; one module is 20 / 39, about 0.51 mm.
        QVERIFY(qAbs(firstDarkColumn(raster, midY) * 25.4 / 600 - (37 + moduleMm)) < 0.1);
        QVERIFY(qAbs(firstDarkRow(raster, midX) * 25.4 / 600 - (93.4 + moduleMm)) < 0.1);
    }

    // Printing onto a 600 dpi picture: the symbol always carries the payload composed last.
    void printCarriesCurrentPayload()
    {
        PreviewFixture f;
        f.qr->SetRegion(moscow());
        f.qr->SetX(10);
        f.qr->SetY(10);
        f.qr->DrawQR(LongName, AttNumber);
        // The payload changes after the symbol was drawn, and Print must encode the new one.
        f.qr->MakeQRDataString(QStringLiteral("Ivanov Ivan"), QStringLiteral("42"));

        MmDrawing printerDrawing;
        printerDrawing.OutputMode = TOutputMode::Printer;
        printerDrawing.PrinterDpiX = printerDrawing.PrinterDpiY = 600;
        // At 600 dpi a square from 10 mm to 30 mm ends near 709 px, inside a 1000 px page.
        QImage page(1000, 1000, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            f.qr->Print(printerDrawing, painter);
        }
        QCOMPARE(qrtest::zbarDecode(page), QByteArray("Ivanov Ivan|077|42|28.06.2025"));
    }

    void printWithoutSymbolLeavesPageBlank()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("blank.pdf"));
        PreviewFixture f;
        f.qr->SetRegion(moscow());
        f.qr->DrawQR(LongName, AttNumber);
        // Clearing after drawing must leave Print with nothing to draw.
        f.qr->Clear();
        PdfPage page(pdf, QMarginsF());
        MmDrawing printerDrawing;
        printerDrawing.OutputMode = TOutputMode::Printer;
        printerDrawing.PrinterDpiX = printerDrawing.PrinterDpiY = page.printer.resolution();
        {
            QPainter painter(&page.printer);
            f.qr->Print(printerDrawing, painter);
        }
        const QImage raster = rasterise(pdf, dir.path());
        QVERIFY(!raster.isNull());
        const QImage grey = raster.convertToFormat(QImage::Format_Grayscale8);
        // Every fourth row is sampled, and any pixel that is not pure white fails.
        for (int y = 0; y < grey.height(); y += 4) {
            const uchar *line = grey.constScanLine(y);
            for (int x = 0; x < grey.width(); ++x)
                QVERIFY(line[x] == 255);
        }
    }
};

QTEST_MAIN(TestImgQR)
#include "tst_imgqr.moc"
