#include "print/PrinterCalibration.h"
#include "render/CalibrationSettings.h"
#include "print/TestMarks.h"
#include "render/DtkFont.h"
#include "render/MmDrawing.h"
#include "render/RecordingCanvas.h"

#include <QLocale>
#include <QtTest>

using namespace blankomat;

namespace {
// 254 dpi without margins: 1 mm is exactly 10 printer pixels.
constexpr double PxPerMm = 10.0;

MmDrawing printer254(float xcorr = 0, float ycorr = 0)
{
    MmDrawing d;
    d.PrinterDpiX = d.PrinterDpiY = 254;
    d.Xcorr = xcorr;
    d.Ycorr = ycorr;
    return d;
}

RecordingCanvas fixedCanvas()
{
    return RecordingCanvas(254, [](const QFont &, const QString &text) { return QSize(int(text.size()) * 5, 20); });
}

// The centre of each recorded cross (a horizontal arm followed by a vertical one), mm.
QVector<QPointF> crossCentres(const RecordingCanvas &canvas)
{
    QVector<QPointF> centres;
    const auto &lines = canvas.lines();
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const auto &across = lines[i];
        const auto &down = lines[i + 1];
        if (across.from.y() != across.to.y() || down.from.x() != down.to.x())
            continue;
        centres.append(QPointF(down.from.x() / PxPerMm, across.from.y() / PxPerMm));
    }
    return centres;
}
} // namespace

class TestCalibration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // The calculation from the four measurements, both marks or mark 2 alone, and the
    // corrections in force when the measured sheet was printed.
    void calculation_data()
    {
        QTest::addColumn<bool>("cross2Only");
        QTest::addColumn<double>("xFact1");
        QTest::addColumn<double>("yFact1");
        QTest::addColumn<double>("xFact2");
        QTest::addColumn<double>("yFact2");
        QTest::addColumn<float>("xAtTest");
        QTest::addColumn<float>("yAtTest");
        QTest::addColumn<float>("xcorr");
        QTest::addColumn<float>("ycorr");

        QTest::newRow("nominal marks, nothing in force") << true << 50.0 << 50.0 << 120.0 << 120.0 << 0.f << 0.f << 0.f << 0.f;
        QTest::newRow("both marks 51.0/119.0 cancel out") << false << 51.0 << 50.0 << 119.0 << 120.0 << 0.f << 0.f << 0.f << 0.f;
        QTest::newRow("both marks: the mean deviation") << false << 51.0 << 49.0 << 121.0 << 121.4 << 0.f << 0.f << -1.f << -0.2f;
        QTest::newRow("mark 2 only: mark 1 does not count") << true << 58.0 << 41.0 << 121.5 << 119.2 << 0.f << 0.f << -1.5f << 0.8f;
        QTest::newRow("mark 1.5 mm right: -1.5 moves print left") << true << 50.0 << 50.0 << 121.5 << 120.0 << 0.f << 0.f << -1.5f << 0.f;
        // A sheet printed with -1.5 in force lands at nominal: the printer is calibrated, the
        // correction stays (the calculation alone would have returned 0 and undone it).
        QTest::newRow("calibrated printer measured again") << true << 50.0 << 50.0 << 120.0 << 120.0 << -1.5f << 0.5f << -1.5f << 0.5f;
        QTest::newRow("remaining error refines the correction") << true << 50.0 << 50.0 << 120.4 << 119.7 << -1.5f << 0.5f << -1.9f << 0.8f;
        QTest::newRow("both marks with a correction in force") << false << 50.2 << 49.8 << 120.2 << 120.2 << 1.0f << -1.0f << 0.8f << -1.0f;
    }
    void calculation()
    {
        QFETCH(bool, cross2Only);
        QFETCH(double, xFact1);
        QFETCH(double, yFact1);
        QFETCH(double, xFact2);
        QFETCH(double, yFact2);
        QFETCH(float, xAtTest);
        QFETCH(float, yAtTest);
        QFETCH(float, xcorr);
        QFETCH(float, ycorr);

        CalibrationSettings c;
        c.Cross2Only = cross2Only;
        c.XFact1 = xFact1;
        c.YFact1 = yFact1;
        c.XFact2 = xFact2;
        c.YFact2 = yFact2;
        c.TestXcorr = xAtTest;
        c.TestYcorr = yAtTest;
        const PrinterCalibration::Corrections k = PrinterCalibration::CalcCorrection(c);
        QVERIFY2(qAbs(k.Xcorr - xcorr) < 1e-5f, qPrintable(QString::number(k.Xcorr)));
        QVERIFY2(qAbs(k.Ycorr - ycorr) < 1e-5f, qPrintable(QString::number(k.Ycorr)));

        // Once the corrections are in force, calculating again from the same sheet gives the
        // same result, not twice the shift.
        MmDrawing drawing;
        PrinterCalibration::apply(k, drawing);
        const PrinterCalibration::Corrections again = PrinterCalibration::CalcCorrection(c);
        QCOMPARE(again.Xcorr, k.Xcorr);
        QCOMPARE(again.Ycorr, k.Ycorr);
    }

    // Calibrating twice against a printer that prints 1.5 mm too far right and 0.8 mm too high:
    // the marks of the second sheet land where they belong and the correction is kept.
    void repeatedCalibrationConverges()
    {
        const double printerErrorX = 1.5;
        const double printerErrorY = -0.8;
        CalibrationSettings c;
        MmDrawing drawing;
        for (int round = 0; round < 3; ++round) {
            PrinterCalibration::RememberTestPrint(c, drawing);
            // Where mark 2 lands: nominal + correction in force + the printer's own error.
            c.XFact2 = PrinterCalibration::Mark2Mm + drawing.Xcorr + printerErrorX;
            c.YFact2 = PrinterCalibration::Mark2Mm + drawing.Ycorr + printerErrorY;
            PrinterCalibration::apply(PrinterCalibration::CalcCorrection(c), drawing);
            QVERIFY2(qAbs(drawing.Xcorr + printerErrorX) < 1e-5,
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(drawing.Xcorr)));
            QVERIFY(qAbs(drawing.Ycorr + printerErrorY) < 1e-5);
        }
    }

    void reset()
    {
        CalibrationSettings c;
        c.Cross2Only = false;
        c.XFact1 = 52.3;
        c.YFact1 = 47.1;
        c.XFact2 = 118.0;
        c.YFact2 = 121.9;
        c.TestXcorr = -1.5f;
        c.TestYcorr = 2.0f;
        QVERIFY(PrinterCalibration::CalcCorrection(c).Xcorr != 0.f);
        PrinterCalibration::ZeroMeasurements(c);
        const PrinterCalibration::Corrections k = PrinterCalibration::CalcCorrection(c);
        QCOMPARE(k.Xcorr, 0.f);
        QCOMPARE(k.Ycorr, 0.f);
        QCOMPARE(c.XFact1, 50.0);
        QCOMPARE(c.YFact1, 50.0);
        QCOMPARE(c.XFact2, 120.0);
        QCOMPARE(c.YFact2, 120.0);
        QCOMPARE(PrinterCalibration::XcorrText(k.Xcorr), QStringLiteral("Коррекция по горизонтали:  0,0 мм"));
        QCOMPARE(PrinterCalibration::YcorrText(k.Ycorr), QStringLiteral("Коррекция по вертикали:  0,0 мм"));
        QCOMPARE(PrinterCalibration::XcorrText(-1.5f), QStringLiteral("Коррекция по горизонтали: -1,5 мм"));
        QCOMPARE(PrinterCalibration::YcorrText(12.24f), QStringLiteral("Коррекция по вертикали: 12,2 мм"));
    }

    // The test sheet in printer pixels: the marks at their nominal centres moved by the
    // correction in force, mark 1 only when both marks are used, the numbers and the
    // instruction on their lines; the drawing ends in preview mode with the canvas font kept.
    void testSheet_data()
    {
        QTest::addColumn<bool>("cross2Only");
        QTest::addColumn<float>("xcorr");
        QTest::addColumn<float>("ycorr");
        QTest::newRow("both marks, no correction") << false << 0.f << 0.f;
        QTest::newRow("mark 2 only, no correction") << true << 0.f << 0.f;
        QTest::newRow("both marks, correction in force") << false << -1.5f << 0.8f;
    }
    void testSheet()
    {
        QFETCH(bool, cross2Only);
        QFETCH(float, xcorr);
        QFETCH(float, ycorr);
        MmDrawing drawing = printer254(xcorr, ycorr);
        RecordingCanvas canvas = fixedCanvas();
        QFont before(QStringLiteral("Arial"), 7);
        canvas.setFont(before);
        TestMarks::DrawTestSheet(drawing, canvas, cross2Only, TFontOthers());

        QVector<QPointF> expected;
        if (!cross2Only)
            expected.append(QPointF(50 + xcorr, 50 + ycorr));
        expected.append(QPointF(120 + xcorr, 120 + ycorr));
        const QVector<QPointF> centres = crossCentres(canvas);
        QCOMPARE(centres.size(), expected.size());
        for (int i = 0; i < centres.size(); ++i) {
            QVERIFY(qAbs(centres[i].x() - expected[i].x()) <= 0.05);
            QVERIFY(qAbs(centres[i].y() - expected[i].y()) <= 0.05);
            const auto &across = canvas.lines()[2 * i];
            QCOMPARE(across.to.x() - across.from.x(), 200);  // 20 mm arms
        }

        QStringList texts;
        for (const auto &t : canvas.texts()) {
            texts << t.text;
            QCOMPARE(t.font.family(), QStringLiteral("Times New Roman"));
            QCOMPARE(t.font.pointSize(), 11);
        }
        QStringList expectedTexts;
        if (!cross2Only)
            expectedTexts << QStringLiteral("1");
        expectedTexts << QStringLiteral("2") << QStringLiteral("Измерьте в миллиметрах")
                      << QStringLiteral("расстояния до центров меток") << QStringLiteral("от левого и от верхнего краёв бумаги");
        QCOMPARE(texts, expectedTexts);
        const auto *two = canvas.findText(QStringLiteral("2"));
        QCOMPARE(two->left, qRound((115 + xcorr) * PxPerMm));
        QCOMPARE(two->top + 20, qRound((115 + ycorr) * PxPerMm));
        const auto *third = canvas.findText(QStringLiteral("от левого и от верхнего краёв бумаги"));
        QCOMPARE(third->top + 20, qRound((60 + 2 * 11 * 0.409 + ycorr) * PxPerMm));

        QCOMPARE(drawing.OutputMode, TOutputMode::Preview);
        QCOMPARE(canvas.font(), before);
    }

    // The border frame: four 2-dot lines 10 mm inside a 290 x 205 sheet, the caption at 20/20,
    // all moved by the corrections; the pen back at 1 dot.
    void borders()
    {
        MmDrawing drawing = printer254(1.0f, -0.5f);
        RecordingCanvas canvas = fixedCanvas();
        TestMarks::DrawPrintBorders(drawing, canvas, QSize(290, 205), 10, true, TFontOthers());
        QCOMPARE(drawing.OutputMode, TOutputMode::Printer);
        const auto &lines = canvas.lines();
        QCOMPARE(lines.size(), 4);
        const QPoint tl(110, 95), tr(2810, 95), br(2810, 1945), bl(110, 1945);
        const QPoint corners[] = {tl, tr, br, bl, tl};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(lines[i].from, corners[i]);
            QCOMPARE(lines[i].to, corners[i + 1]);
            QCOMPARE(lines[i].width, 2);
        }
        const auto *caption = canvas.findText(QStringLiteral("Рамка 10 мм от края бумаги"));
        QVERIFY(caption);
        QCOMPARE(caption->left, 210);
        QCOMPARE(caption->top + 20, 195);
        canvas.lineTo(0, 0);
        QCOMPARE(canvas.lines().last().width, 1);
    }
};

QTEST_MAIN(TestCalibration)
#include "tst_calibration.moc"
