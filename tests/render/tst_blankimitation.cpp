/*
 * Checks BlankImitation, which draws the grey captions of the preprinted blank for the screen
 * preview. DrawImitation is run on a recording canvas at 96 dpi, scaled by the zoom, and each
 * caption's pixel position, font size and family is compared with millimetre values derived from
 * the layout's sliders and lines. Further tests count the texts per page, confirm that moving a
 * line moves only its own caption, check PixelSize rounding, and render Draw into a QImage whose
 * size, grey tone and ink position are measured.
 */
#include "TableLayout.h"
#include "render/BlankImitation.h"
#include "render/MmDrawing.h"
#include "render/RecordingCanvas.h"

#include <QImage>
#include <QtTest>

#include <cmath>

using namespace blankomat;

namespace {

MmDrawing previewAt(float zoom)
{
    // Screen mode at 96 dpi; UpdateScreenScale is called after the zoom is set, before the drawing
    // is returned.
    MmDrawing drawing(96);
    drawing.Zoom = zoom;
    drawing.UpdateScreenScale();
    return drawing;
}

int px(double mm, float zoom)
{
    // Millimetres to preview pixels, rounded halves to even: 70 mm at zoom 1 is 264.57, so 265 px.
    return int(std::nearbyint(mm * 96.0 * zoom / 25.4));
}

// Texts measure 5 px per character by 20 px.
RecordingCanvas fixedCanvas()
{
    // Fixed metrics make the expected left edges exact: "АТТЕСТАТ" is 8 × 5 = 40 px wide.
    return RecordingCanvas(96, [](const QFont &, const QString &text) { return QSize(int(text.size()) * 5, 20); });
}

TableLayout fullLayout()
{
    // Title and appendix lines together, so any page can be drawn from one layout.
    TableLayout layout = titulLayout();
    addAppendixLines(layout);
    return layout;
}

} // namespace

class TestBlankImitation : public QObject
{
    Q_OBJECT

private slots:
    // A row of each kind per page: fixed, following a slider, following a line (X or Y).
    void positions_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        // n is the font's pixel size at 100 %, and yMm is the bottom of the 20 px text cell.
        // Derived from the layout, "в" stands 5 mm left of YearLine's X 131, and front "Дата
        // выдачи" stands 6 mm above PrilDateLine's 150.
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<double>("xMm");
        QTest::addColumn<double>("yMm");
        // Title layout: left centre 55, right 165, YearLine X 131 Y 55.6, TitulDateLine Y 120.2,
        // TitulDirectorLine Y 124.4.
        QTest::newRow("АТТЕСТАТ") << int(pTitul) << "АТТЕСТАТ" << 41 << true << 55.0 << 70.0;
        QTest::newRow("Дата выдачи, title") << int(pTitul) << "Дата выдачи" << 16 << true << 55.0 << 114.2;
        QTest::newRow("Настоящий") << int(pTitul) << "Настоящий аттестат свидетельствует о том, что" << 15 << true << 165.0 << 20.0;
        QTest::newRow("в") << int(pTitul) << "в" << 15 << false << 126.0 << 55.6;
        QTest::newRow("году окончил(а)") << int(pTitul) << "году окончил(а)" << 15 << false << 141.0 << 55.6;
        QTest::newRow("осуществляющей, title") << int(pTitul) << "осуществляющей образовательную деятельность" << 15 << true << 165.0 << 109.5;
        QTest::newRow("М.П., title") << int(pTitul) << "М.П." << 15 << false << 121.0 << 124.4;
        // Front layout: centres 72 and 217, BirthdayLine Y 110, PrilDateLine Y 150, PrilDirectorLine Y 170.
        QTest::newRow("ПРИЛОЖЕНИЕ") << int(pFront) << "ПРИЛОЖЕНИЕ" << 33 << true << 217.0 << 60.0;
        QTest::newRow("Дата рождения") << int(pFront) << "Дата рождения" << 15 << true << 217.0 << 103.0;
        QTest::newRow("Дата выдачи, front") << int(pFront) << "Дата выдачи" << 15 << true << 72.0 << 144.0;
        QTest::newRow("Руководитель, front") << int(pFront) << "Руководитель организации," << 15 << false << 20.0 << 165.5;
        QTest::newRow("М.П., front") << int(pFront) << "М.П." << 15 << false << 20.0 << 187.0;
        QTest::newRow("Итоговая отметка") << int(pBack) << "Итоговая отметка" << 15 << false << 103.0 << 15.0;
    }
    void positions()
    {
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(bool, centred);
        QFETCH(double, xMm);
        QFETCH(double, yMm);
        const float zoom = 1.5f;
        RecordingCanvas canvas = fixedCanvas();
        BlankImitation::DrawImitation(canvas, TPart(page), previewAt(zoom), fullLayout());
        const RecordingCanvas::Text *t = canvas.findText(text);
        QVERIFY(t);
        const double xPx = xMm * 96 * zoom / 25.4;
        // Example: 55 mm at zoom 1.5 is 311.81 px; centred "АТТЕСТАТ" loses 20 px and starts at
        // 292.
        QCOMPARE(t->left, int(std::nearbyint(centred ? xPx - text.size() * 5 / 2.0 : xPx)));
        QCOMPARE(t->top + 20, px(yMm, zoom));
        // 1.5 × 41 = 61.5 rounds to 62.
        QCOMPARE(t->font.pixelSize(), int(std::nearbyint(zoom * n)));
        QCOMPARE(t->font.family(), QStringLiteral("Times New Roman"));
    }

    void textsPerPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("count");
        QTest::newRow("title") << int(pTitul) << 12;
        QTest::newRow("front") << int(pFront) << 10;
        QTest::newRow("back") << int(pBack) << 4;
    }
    // The imitation draws only texts, and the count per page is fixed: 12, 10 and 4.
    void textsPerPage()
    {
        QFETCH(int, page);
        QFETCH(int, count);
        RecordingCanvas canvas = fixedCanvas();
        BlankImitation::DrawImitation(canvas, TPart(page), previewAt(1.0f), fullLayout());
        QCOMPARE(canvas.texts().size(), count);
        QVERIFY(canvas.lines().isEmpty());
    }

    // Moving TitulDateLine by 5 mm moves the grey caption by 5 mm.
    void dateCaptionFollowsItsLine()
    {
        TableLayout layout = fullLayout();
        RecordingCanvas before = fixedCanvas();
        BlankImitation::DrawImitation(before, pTitul, previewAt(1.0f), layout);
        layout.lines[QStringLiteral("TitulDateLine")].Y += 5;
        RecordingCanvas after = fixedCanvas();
        BlankImitation::DrawImitation(after, pTitul, previewAt(1.0f), layout);
        const int moved = after.findText(QStringLiteral("Дата выдачи"))->top - before.findText(QStringLiteral("Дата выдачи"))->top;
        // The difference of rounded positions, 473 − 454 = 19 px, is used rather than px(5), which
        // would give 19 as well but could differ from it by one pixel for other values.
        QCOMPARE(moved, px(120.2 + 5, 1.0f) - px(120.2, 1.0f));
        // A caption placed by fixed coordinates stays where it was.
        QCOMPARE(after.findText(QStringLiteral("АТТЕСТАТ"))->top, before.findText(QStringLiteral("АТТЕСТАТ"))->top);
    }

    // Round(Zoom x -N) with halves to even, as a character height.
    void pixelSize_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("size");
        QTest::newRow("100 %") << 1.0f << 15 << 15;
        QTest::newRow("150 %, 15: 22.5 to even") << 1.5f << 15 << 22;
        QTest::newRow("150 %, 11: 16.5 to even") << 1.5f << 11 << 16;
        QTest::newRow("40 %, 41") << 0.4f << 41 << 16;
        // 0.01 × 11 = 0.11 would round to 0, but the size is kept at 1.
        QTest::newRow("tiny stays visible") << 0.01f << 11 << 1;
    }
    void pixelSize()
    {
        QFETCH(float, zoom);
        QFETCH(int, n);
        QFETCH(int, size);
        QCOMPARE(BlankImitation::PixelSize(zoom, n), size);
    }

    // The image covers the sheet, is white, and its ink is never darker than silver; the
    // caption "АТТЕСТАТ" (41 px at 100 %) lands on its line.
    void image()
    {
        const MmDrawing drawing = previewAt(1.0f);
        QImage image;
        BlankImitation::Draw(image, pTitul, drawing, fullLayout());
        // 831 × 586 px at 96 dpi is about 219.9 × 155 mm for the title sheet.
        QCOMPARE(image.size(), QSize(831, 586));
        int darkest = 255;
        int inkBottom = -1;
        const int centre = px(55, 1.0f);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // The smallest channel of each pixel is tracked, so any dark ink lowers darkest.
                darkest = qMin(darkest, qMin(qRed(p), qMin(qGreen(p), qBlue(p))));
                QCOMPARE(qRed(p), qGreen(p));  // grey, no colour
                // The window is 60 px either side of the left centre (55 mm), between 50 and 72
                // mm, so the lowest inked row is that of the "АТТЕСТАТ" caption.
                if (qAbs(x - centre) < 60 && y > px(50, 1.0f) && y < px(72, 1.0f) && qGray(p) < 250)
                    inkBottom = qMax(inkBottom, y);
            }
        }
        // The floor is 0xC0 − 8 = 184.
        QVERIFY2(darkest >= 0xC0 - 8, qPrintable(QString::number(darkest)));
        QVERIFY(darkest < 0xF0);  // something was drawn
        // The cell's bottom is on Y 70 mm (264.6 px); the letters' foot sits higher by the descent.
        QVERIFY2(inkBottom > px(70, 1.0f) - 15 && inkBottom < px(70, 1.0f), qPrintable(QString::number(inkBottom)));

        // The front sheet is 1096 × 775 px, about 290 × 205 mm; with the extra false argument it
        // must come out pure white, checked on every 7th pixel in both directions.
        BlankImitation::Draw(image, pFront, drawing, fullLayout(), false);
        QCOMPARE(image.size(), QSize(1096, 775));
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
    }
};

// Draw renders real text into a QImage, so a full application is started rather than a core one.
QTEST_MAIN(TestBlankImitation)
#include "tst_blankimitation.moc"
