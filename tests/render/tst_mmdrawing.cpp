/*
 * Checks how MmDrawing turns sheet millimetres into pixels for the on-screen preview and for a 600
 * dpi printer. It draws through a RecordingCanvas whose text measurement is fixed, so every
 * expected position is plain arithmetic. The helpers build a canvas with a chosen width per
 * character and a printer-mode drawing with margins in inches. Each test draws through TextOutMm,
 * TextOutCenteredMm, TextOutInLineMm or LineMm and reads the recorded items back. Preview tests
 * set Zoom to 1 and call UpdateScreenScale before drawing.
 */
#include "render/MmDrawing.h"
#include "render/RecordingCanvas.h"

#include <QtTest>

using namespace blankomat;

namespace {
// Texts measure (width, height) = (5 px per character, 20 px), so pixel sums are exact.
RecordingCanvas fixedCanvas(int widthPerChar = 5)
{
    // Height is fixed at 20 px, so a recorded text's top plus 20 is the bottom that the drawing
    // placed on the requested Y.
    return RecordingCanvas(96, [widthPerChar](const QFont &, const QString &text) {
        return QSize(int(text.size()) * widthPerChar, 20);
    });
}

// Margins are in inches and are taken off the page position before the conversion at 600 dpi, as
// the margin row shows: Round((20 / 25.4 - 0.25) * 600) = 322.
MmDrawing printer600(double leftMarginInch = 0, double topMarginInch = 0)
{
    MmDrawing d;
    d.OutputMode = TOutputMode::Printer;
    d.PrinterDpiX = d.PrinterDpiY = 600;
    d.PrinterMargins.Left = leftMarginInch;
    d.PrinterMargins.Top = topMarginInch;
    return d;
}
} // namespace

class TestMmDrawing : public QObject
{
    Q_OBJECT

private slots:
    void scale()
    {
        // A fresh 96 dpi drawing starts at zoom 1.5. The test drops it to 1 so that one millimetre
        // is 96 / 25.4 = 3.7795 px.
        MmDrawing d(96);
        QCOMPARE(d.Zoom, 1.5f);
        d.Zoom = 1.0f;
        d.UpdateScreenScale();
        QVERIFY(qAbs(d.PxPerMmX - 3.7795f) < 1e-4f);
        QCOMPARE(d.PxPerMmY, d.PxPerMmX);

        // Fitting 155 mm into 586 px sets 586 / 155 = 3.7806 px per mm. It returns the zoom that
        // this scale means on a 96 dpi screen: 3.7806 × 25.4 / 96 ≈ 1.0003.
        const float zoom = d.SetScaleToFit(155, 586);
        QCOMPARE(d.PxPerMmX, float(586.0 / 155.0));
        QVERIFY(qAbs(zoom - float(586.0 / 155.0 * 25.4 / 96.0)) < 1e-6f);
    }

    // One row per operation: where the text's cell starts, in pixels.
    void textPlacement_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("printer");
        QTest::addColumn<double>("leftMargin");
        QTest::addColumn<int>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expectedLeft");
        QTest::addColumn<int>("expectedBottom");

        // 20 mm at 100 % on 96 dpi is 75.59 px.
        QTest::newRow("preview left") << "left" << false << 0.0 << 20 << 20.0 << "ab" << 76 << 76;
        // Round((20 / 25.4 - 0.25) * 600) = 322
        QTest::newRow("printer left with margin") << "left" << true << 0.25 << 20 << 20.0 << "ab" << 322 << 472;
        // 7 px wide: 3.5 rounds to 4; 5 px wide: 2.5 rounds to 2.
        QTest::newRow("printer centred, odd 7") << "centred" << true << 0.0 << 20 << 20.0 << "abcdefg" << 472 - 4 << 472;
        QTest::newRow("printer centred, odd 5") << "centred" << true << 0.0 << 20 << 20.0 << "abcde" << 472 - 2 << 472;
        // Preview centring rounds the whole sum: 75.59 - 2.5 = 73.09.
        QTest::newRow("preview centred") << "centred" << false << 0.0 << 20 << 20.0 << "abcde" << 73 << 76;
        // A 3 mm line at X 100 centres on 101.5 mm: 383.62 px - 2.5 = 381.12.
        QTest::newRow("preview in line") << "inline" << false << 0.0 << 100 << 20.0 << "/" << 381 << 76;
        // 2362 + Round(Round(1.5 / 25.4 * 600) - 2.5) = 2362 + Round(32.5) = 2394
        QTest::newRow("printer in line") << "inline" << true << 0.0 << 100 << 20.0 << "/" << 2394 << 472;
    }

    void textPlacement()
    {
        QFETCH(QString, operation);
        QFETCH(bool, printer);
        QFETCH(double, leftMargin);
        QFETCH(int, x);
        QFETCH(double, y);
        QFETCH(QString, text);
        QFETCH(int, expectedLeft);
        QFETCH(int, expectedBottom);

        // Printer rows use no top margin, so their bottoms are Round(20 / 25.4 × 600) = 472.
        // Preview rows run at zoom 1, giving 76.
        MmDrawing d = printer ? printer600(leftMargin) : MmDrawing(96);
        if (!printer) {
            d.Zoom = 1.0f;
            d.UpdateScreenScale();
        }
        // At 1 px per character the text's length is its width, which gives the 7 px and 5 px
        // cases. The single slash gets 5 px so that its half-width is 2.5 and the rounding is
        // exercised.
        RecordingCanvas canvas = fixedCanvas(text == QLatin1String("/") ? 5 : 1);
        if (operation == QLatin1String("left"))
            d.TextOutMm(canvas, x, text, y);
        else if (operation == QLatin1String("centred"))
            d.TextOutCenteredMm(canvas, x, text, y);
        else
            d.TextOutInLineMm(canvas, TLineSpan{x, 3, y}, text);

        // Each operation must record exactly one text.
        QCOMPARE(canvas.texts().size(), 1);
        const auto &t = canvas.texts().first();
        QCOMPARE(t.left, expectedLeft);
        QCOMPARE(t.top + 20, expectedBottom);
    }

    // Xcorr and Ycorr are millimetre offsets applied in printer mode. +1 moves X 20 to 21 and -0.5
    // moves Y 20 to 19.5, both for the text and for both ends of the line.
    void correctionsMoveTextAndBothLineEnds()
    {
        MmDrawing d = printer600();
        d.Xcorr = 1.0f;
        d.Ycorr = -0.5f;
        RecordingCanvas canvas = fixedCanvas();
        d.TextOutMm(canvas, 20, QStringLiteral("a"), 20.0);
        QCOMPARE(canvas.texts().first().left, d.MmToPrnX(21));
        QCOMPARE(canvas.texts().first().top, d.MmToPrnY(19.5) - 20);

        d.LineMm(canvas, 10, 30.0, 50, 40.0);
        QCOMPARE(canvas.lines().size(), 1);
        QCOMPARE(canvas.lines().first().from, QPoint(d.MmToPrnX(11), d.MmToPrnY(29.5)));
        QCOMPARE(canvas.lines().first().to, QPoint(d.MmToPrnX(51), d.MmToPrnY(39.5)));
    }

    // At zoom 1 on screen, 20 mm is 75.59 → 76 px and 40 mm is 151.18 → 151 px, whatever the
    // corrections and the printer's left margin hold.
    void previewIgnoresCorrectionsAndMargins()
    {
        MmDrawing d(96);
        d.Zoom = 1.0f;
        d.UpdateScreenScale();
        d.Xcorr = 3.0f;
        d.Ycorr = 3.0f;
        d.PrinterMargins.Left = 0.5;
        RecordingCanvas canvas = fixedCanvas();
        d.LineMm(canvas, 20, 20.0, 40, 20.0);
        QCOMPARE(canvas.lines().first().from, QPoint(76, 76));
        QCOMPARE(canvas.lines().first().to, QPoint(151, 76));
    }
};

// Creates only a QCoreApplication, which is enough for a recording canvas.
QTEST_GUILESS_MAIN(TestMmDrawing)
#include "tst_mmdrawing.moc"
