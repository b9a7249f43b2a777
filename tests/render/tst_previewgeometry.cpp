/*
 * Checks the pure geometry behind the preview window: the sheet's size in screen pixels at a zoom,
 * fitting a sheet into a visible area, and zoom steps from buttons and the Ctrl-wheel. It also
 * covers clamping and rounding of the zoom percent and the zoom label text. The functions take an
 * MmDrawing, whose zoom and scale FitPage also updates, and a sheet size from PageSizeMm for the
 * chosen part. Every percent checked here lands in the track bar's 40..200 range.
 */
#include "render/MmDrawing.h"
#include "render/PreviewGeometry.h"

#include <QtTest>

using namespace blankomat;
using namespace blankomat::PreviewGeometry;

class TestPreviewGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Round(220 x 3.7795) and so on, at 100 % and at the limits.
    void sheetPixels_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QSize>("pixels");
        // The sizes match sheets of 220 × 155 mm for the title and 290 × 205 mm for front and
        // back, each side rounded after multiplying by 96 × zoom / 25.4. At 40 % the front is
        // 438.4 × 309.9, so 438 × 310.
        QTest::newRow("title 100 %") << int(pTitul) << 1.0f << QSize(831, 586);
        QTest::newRow("front 100 %") << int(pFront) << 1.0f << QSize(1096, 775);
        QTest::newRow("back 100 %") << int(pBack) << 1.0f << QSize(1096, 775);
        QTest::newRow("title 200 %") << int(pTitul) << 2.0f << QSize(1663, 1172);
        QTest::newRow("front 40 %") << int(pFront) << 0.4f << QSize(438, 310);
    }
    void sheetPixels()
    {
        QFETCH(int, page);
        QFETCH(float, zoom);
        QFETCH(QSize, pixels);
        MmDrawing drawing(96);
        drawing.Zoom = zoom;
        // Called after setting Zoom so that the drawing's pixel scale matches the row's zoom
        // before SheetPixels uses it.
        drawing.UpdateScreenScale();
        QCOMPARE(SheetPixels(PageSizeMm(TPart(page)), drawing), pixels);
    }

    void fitPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QSize>("visible");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<int>("percent");
        // 865 / 605 = 1.4298: wider than both sheets, so the panel takes the full height.
        QTest::newRow("title") << int(pTitul) << QSize(865, 605) << QSize(853, 601) << 103;
        // Title: 605 - 2 × 2 = 601 px high, 601 × 220 / 155 = 853.03 → 853 wide, and 601 / 155 ×
        // 25.4 / 96 = 1.0259 → 103 %. Front: 601 × 290 / 205 = 850.2 → 850 wide, and 0.776 → 78 %.
        QTest::newRow("appendix") << int(pFront) << QSize(865, 605) << QSize(850, 601) << 78;
        // A tall narrow area: the panel takes the full width.
        QTest::newRow("narrow") << int(pTitul) << QSize(604, 900) << QSize(600, 423) << 72;
        // The track bar keeps the fit zoom within 40..200.
        QTest::newRow("tiny") << int(pFront) << QSize(100, 80) << QSize(96, 68) << 40;
        // Huge: 3996 × 2496 px are left, bound by height, so 2496 × 220 / 155 = 3542.7 → 3543, and
        // the fit zoom 4.26 clamps to 200 %. Tiny: 96 × 76 px is bound by width, so the panel is
        // 96 × 68 and the zoom clamps up to 40 %.
        QTest::newRow("huge") << int(pTitul) << QSize(4000, 2500) << QSize(3543, 2496) << 200;
        // The 2 px inset on each side leaves nothing of a 2 × 2 area, yet the panel comes out 1 ×
        // 1 px.
        QTest::newRow("nothing left") << int(pTitul) << QSize(2, 2) << QSize(1, 1) << 40;
    }
    void fitPage()
    {
        QFETCH(int, page);
        QFETCH(QSize, visible);
        QFETCH(QSize, panel);
        QFETCH(int, percent);
        MmDrawing drawing(96);
        // QPoint(2, 2) is an inset taken from each side of the visible area, which is why 605 px
        // of height leaves 601.
        const FitResult fit = FitPage(drawing, visible, QPoint(2, 2), PageSizeMm(TPart(page)));
        QCOMPARE(fit.panel, panel);
        QCOMPARE(fit.zoomPercent, percent);
        // fitZoom is derived from the rounded panel height, not from the visible area, so it is
        // the zoom at which the panel shows the sheet exactly.
        QCOMPARE(fit.fitZoom, float(panel.height() / double(PageSizeMm(TPart(page)).height()) * 25.4 / 96));
        // The drawing is left at the track bar's zoom.
        QCOMPARE(drawing.Zoom, percent / 100.0f);
        // The pixel scale follows the clamped percent: a tiny fit leaves 96 × 0.4 / 25.4 px per
        // mm, although the panel was sized for a smaller zoom.
        QCOMPARE(drawing.PxPerMmX, float(96 * (percent / 100.0f) / 25.4));
    }

    void zoomSteps_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("expected");
        QTest::newRow("in") << 100 << +1 << 110;
        QTest::newRow("out") << 100 << -1 << 90;
        QTest::newRow("in at 200 stays") << 200 << +1 << 200;
        QTest::newRow("out at 40 stays") << 40 << -1 << 40;
        // Each step moves by 10 and then clamps into 40..200, so 193 goes to 200 and 43 to 40
        // instead of to 203 or 33.
        QTest::newRow("in from a fit zoom near the top") << 193 << +1 << 200;
        QTest::newRow("out from a fit zoom near the bottom") << 43 << -1 << 40;
        // Ctrl + wheel: away from the user zooms in.
        QTest::newRow("wheel away") << 120 << 120 << 130;
        // A positive wheel delta counts as one step in and a negative one as one step out,
        // whatever its size.
        QTest::newRow("wheel towards") << 120 << -120 << 110;
    }
    void zoomSteps()
    {
        QFETCH(int, position);
        QFETCH(int, direction);
        QFETCH(int, expected);
        QCOMPARE(WheelZoomStep(position, direction), expected);
    }

    void clampAndRound()
    {
        // ClampZoomPercent only bounds an integer. ZoomPercent rounds a factor to a percent and
        // then clamps, so 0.3 gives 40 and 2.5 gives 200.
        QCOMPARE(ClampZoomPercent(39), 40);
        QCOMPARE(ClampZoomPercent(201), 200);
        QCOMPARE(ClampZoomPercent(87), 87);
        QCOMPARE(ZoomPercent(1.0259f), 103);
        QCOMPARE(ZoomPercent(0.3f), 40);
        QCOMPARE(ZoomPercent(2.5f), 200);
    }

    void zoomText_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QString>("text");
        QTest::newRow("87") << 0.87f << "Масштаб 87%";
        QTest::newRow("150") << 1.5f << "Масштаб 150%";
        // The label shows the rounded percent, so an unrounded fit zoom of 1.0259 reads as 103.
        QTest::newRow("fit zoom before the track bar rounds it") << 1.0259f << "Масштаб 103%";
        QTest::newRow("40") << 0.4f << "Масштаб 40%";
    }
    void zoomText()
    {
        QFETCH(float, zoom);
        QFETCH(QString, text);
        QCOMPARE(ZoomText(zoom), text);
    }
};

QTEST_MAIN(TestPreviewGeometry)
#include "tst_previewgeometry.moc"
