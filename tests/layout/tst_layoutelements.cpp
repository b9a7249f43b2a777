/*
 * Checks the layout elements a user drags on a form preview: plain, x-linked, y-linked and centred
 * lines and the centre slider. The tests cover their millimetre positions, pixel geometry, hints,
 * pictures, cursors and mouse signals. Each test builds a Sheet holding one MmDrawing at 96 dpi
 * and one panel, makes elements through Sheet::line or directly, places them in millimetres and
 * compares results with values worked out at about 3.7795 pixels per millimetre at 100 %. Elements
 * get pointers to the sheet's drawing and panel, so tests declare the sheet before its elements
 * and it is destroyed after them. Data-driven tests pair a _data function with its body through
 * QFETCH columns.
 */
#include "layout/CenterSlider.h"
#include "layout/CenteredImgLine.h"
#include "layout/ElementPictures.h"
#include "layout/ImgLine.h"
#include "layout/XLnkImgLine.h"
#include "layout/YLnkImgLine.h"
#include "render/MmDrawing.h"

#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include <memory>

using namespace blankomat;

namespace {

// Movement advice that ends every line hint; the slider's hint ends with its first sentence only.
const QString MoveAdvice = QStringLiteral(
    "Для перемещения используйте <b>мышь</b> или <b>стрелки</b> клавиатуры."
    "<p>Для более точного перемещения удерживайте <b>Ctrl</b> вместе со стрелками.");

// Opaque colours, compared through pixelAt; LineGrey is the row of the plain line picture and
// LineDark the row of the marked one.
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb LineGrey = qRgb(0xBE, 0xBE, 0xBE);
const QRgb LineDark = qRgb(0x33, 0x33, 0x33);
const QRgb SliderBackground = qRgb(0xF4, 0xF9, 0xFC);
const QRgb Blue = qRgb(0, 0, 0xFF);

// The lines of one test, on one panel, at one preview scale (96 dpi).
struct Sheet
{
    // Each zoom change is followed by UpdateScreenScale before any element is placed, here and in
    // setZoom.
    explicit Sheet(float zoom = 1.0f)
    {
        drawing.Zoom = zoom;
        drawing.UpdateScreenScale();
        panel.resize(1200, 800);
    }

    void setZoom(float zoom)
    {
        drawing.Zoom = zoom;
        drawing.UpdateScreenScale();
    }

    // kind: "plain", "xlinked", "ylinked", "centred" (the last on a slider at 165 mm).
    std::unique_ptr<TImgLine> line(const QString &kind, int length = 30,
                                   const QString &hint = QStringLiteral("Год выпуска"),
                                   TImgLine *leader = nullptr)
    {
        // Kinds not listed fall through to a plain line, and the caller owns whatever is returned.
        if (kind == u"xlinked")
            return std::make_unique<TXLnkImgLine>("L", pFront, leader, length, hint, &drawing, &panel);
        if (kind == u"ylinked")
            return std::make_unique<TYLnkImgLine>("L", pBack, leader, length, hint, &drawing, &panel);
        // Each centred call replaces the sheet's slider, so a sheet should make at most one
        // centred line.
        if (kind == u"centred") {
            slider = std::make_unique<TCenterSlider>("S", pTitul, 165, "Центр", &drawing, &panel);
            return std::make_unique<TCenteredImgLine>("L", pTitul, slider.get(), length, hint,
                                                      &drawing, &panel);
        }
        return std::make_unique<TImgLine>("L", pTitul, length, hint, &drawing, &panel);
    }

    // 96 dpi gives 96 / 25.4 ≈ 3.7795 pixels per millimetre at zoom 1, the factor behind every
    // expected pixel value below.
    MmDrawing drawing{96};
    QWidget panel;
    // Set only by a centred line and null otherwise, which cursors() checks; declared after panel,
    // so it is destroyed before the panel.
    std::unique_ptr<TCenterSlider> slider;
};

QRgb pixelAt(const QImage &image, int x, int y)
{
    // Forcing alpha to 255 lets pixels from images with or without an alpha channel equal the qRgb
    // constants; lineWhiteIsTransparent reads alpha directly for that reason.
    return image.pixel(x, y) | 0xFF000000u;
}

} // namespace

class TestLayoutElements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Hints show numbers with the user's decimal separator; a Russian user's is a comma.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    // The first hint is made before the constant part is set; a centred line sets X once more
    // afterwards, and any line's first move brings the constant part in.
    void hints_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("moveToY");  // 0: not moved after construction
        QTest::addColumn<QString>("expected");

        // A new plain or linked line starts at 10 mm from the left and the top, and its first hint
        // has both coordinates but no bold title.
        const QString bare = "Слева <b>10</b> мм;<br>Сверху <b>10,0</b> мм <p><p>" + MoveAdvice;
        QTest::newRow("plain, new") << "plain" << 0.0 << bare;
        QTest::newRow("x-linked, new") << "xlinked" << 0.0 << bare;
        QTest::newRow("y-linked, new") << "ylinked" << 0.0 << bare;
        // A centred line's hint carries only the vertical coordinate, whether or not the line was
        // moved.
        QTest::newRow("centred, new")
            << "centred" << 0.0
            << "<b>Год выпуска</b><p><p>Сверху <b>10,0</b> мм <p><p>" + MoveAdvice;
        QTest::newRow("plain, moved")
            << "plain" << 37.4
            << "<b>Год выпуска</b><p><p>Слева <b>10</b> мм;<br>Сверху <b>37,4</b> мм <p><p>"
                   + MoveAdvice;
        QTest::newRow("one digit before the comma is padded to four characters")
            << "plain" << 5.0
            << "<b>Год выпуска</b><p><p>Слева <b>10</b> мм;<br>Сверху <b> 5,0</b> мм <p><p>"
                   + MoveAdvice;
        QTest::newRow("centred, moved")
            << "centred" << 101.2
            << "<b>Год выпуска</b><p><p>Сверху <b>101,2</b> мм <p><p>" + MoveAdvice;
    }

    void hints()
    {
        QFETCH(QString, kind);
        QFETCH(double, moveToY);
        QFETCH(QString, expected);

        Sheet sheet;
        auto line = sheet.line(kind);
        // Rows with 0 skip SetY, so the compared hint is the one built during construction.
        if (moveToY != 0)
            line->SetY(moveToY);
        QCOMPARE(line->Hint(), expected);
        // The tool tip must hold the hint and pass Qt's rich-text check, or the bold tags would
        // show as text.
        QVERIFY(line->toolTip().contains(expected));
        QVERIFY(Qt::mightBeRichText(line->toolTip()));
    }

    void sliderHint()
    {
        Sheet sheet;
        TCenterSlider slider("S", pTitul, 55, "Центр левой страницы титула аттестата",
                             &sheet.drawing, &sheet.panel);
        // Built at 55 and moved to 56, so the hint must come from the current centre, not the
        // constructor's.
        slider.SetCenterMm(56);
        // The slider's hint gives whole millimetres and only the first sentence of the advice.
        QCOMPARE(slider.Hint(),
                 QString("<b>Центр левой страницы титула аттестата</b><p><p>Слева <b>56</b> мм "
                         "<p><p>Для перемещения используйте <b>мышь</b> или <b>стрелки</b> "
                         "клавиатуры."));
        // ConstHint is the bare title, without the bold tags that Hint wraps around it.
        QCOMPARE(slider.ConstHint(), QString("Центр левой страницы титула аттестата"));
    }

    // The longest hint of the catalogue stays within 500 pixels when Qt shows it.
    void toolTipWidth()
    {
        Sheet sheet;
        // The panel is shown so the line has an on-screen position for mapToGlobal and the tip can
        // appear.
        sheet.panel.show();
        auto line = sheet.line("plain", 30,
                               "Первая строка места нахождения образовательной организации");
        // The first move adds the bold title, making this the longest form of the hint.
        line->SetY(12.2);
        line->show();
        QToolTip::showText(line->mapToGlobal(QPoint(2, 2)), line->toolTip(), line.get());
        QLabel *tip = nullptr;
        // QTRY_VERIFY evaluates the immediately called lambda again on each retry until it returns
        // true or times out, so the scan repeats while the tip label is being created; QTipLabel
        // is the class name of Qt's tool tip widget.
        QTRY_VERIFY([&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->inherits("QTipLabel") && w->isVisible())
                    tip = qobject_cast<QLabel *>(w);
            return tip != nullptr;
        }());
        QVERIFY(tip->width() <= 500);
        QVERIFY(tip->textFormat() == Qt::RichText || Qt::mightBeRichText(tip->text()));
        QToolTip::hideText();
    }

    // SetY with the stored value does nothing, so after a zoom only ReScale places the line.
    void setYWithStoredValue_data()
    {
        QTest::addColumn<float>("newZoom");
        QTest::addColumn<int>("rescaledTop");
        QTest::addColumn<int>("rescaledLeft");
        QTest::addColumn<int>("rescaledWidth");

        // 20 mm: 151.18 px at 200 %, 113.39 at 150 %; 30 mm: 226.77, 170.08.
        QTest::newRow("200 %") << 2.0f << 151 - 4 << 151 << 227;
        QTest::newRow("150 %") << 1.5f << 113 - 4 << 113 << 170;
    }

    void setYWithStoredValue()
    {
        QFETCH(float, newZoom);
        QFETCH(int, rescaledTop);
        QFETCH(int, rescaledLeft);
        QFETCH(int, rescaledWidth);

        Sheet sheet;
        auto line = sheet.line("plain", 30);
        line->SetY(20.0);
        line->SetX(20);
        const QString hint = line->Hint();
        // At 100 %: left Round(20 × 3.7795) = Round(75.59) = 76, the line row is also 76 so the
        // top is 76 − 4 = 72, width Round(30 × 3.7795) = 113.
        QCOMPARE(line->geometry(), QRect(76, 72, 113, 9));

        sheet.setZoom(newZoom);
        // The same value as stored changes nothing, so top and hint keep their 100 % values
        // although the zoom changed.
        line->SetY(20.0);
        QCOMPARE(line->y(), 72);
        QCOMPARE(line->Hint(), hint);
        // Setting the stored length again likewise leaves the width at its 100 % value of 113.
        line->SetLength(30);
        QCOMPARE(line->width(), 113);

        // ReScale recomputes the geometry from the stored millimetres at the new zoom, without
        // changing them.
        line->ReScale();
        QCOMPARE(line->geometry(), QRect(rescaledLeft, rescaledTop, rescaledWidth, 9));
        QCOMPARE(line->Y(), 20.0);
    }

    // X = centre - Length div 2, the division truncating toward zero.
    void centredX_data()
    {
        QTest::addColumn<bool>("throughSlider");
        QTest::addColumn<int>("centre");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("expectedX");

        // 165 − 35 div 2 = 165 − 17 = 148; the next row gives 165 − 30 = 135.
        QTest::newRow("35 on 165 (slider)") << true << 165 << 35 << 148;
        QTest::newRow("60 on 165 (slider)") << true << 165 << 60 << 135;
        QTest::newRow("35 on 165") << false << 165 << 35 << 148;
        QTest::newRow("60 on 165") << false << 165 << 60 << 135;
        // −5 − 3 div 2 = −5 − 1 = −6.
        QTest::newRow("odd length on a negative centre") << false << -5 << 3 << -6;
        // 0 − (−35 div 2) = 0 − (−17) = 17, where a floor division would give 18.
        QTest::newRow("negative length truncates toward zero") << false << 0 << -35 << 17;
    }

    void centredX()
    {
        QFETCH(bool, throughSlider);
        QFETCH(int, centre);
        QFETCH(int, length);
        QFETCH(int, expectedX);

        Sheet sheet;
        // Without throughSlider the slider sits at 0 and SetCenterX sets the centre on the line
        // directly.
        TCenterSlider slider("S", pTitul, throughSlider ? centre : 0, "Центр", &sheet.drawing,
                             &sheet.panel);
        TCenteredImgLine line("L", pTitul, &slider, length, "Фамилия", &sheet.drawing,
                              &sheet.panel);
        if (!throughSlider)
            line.SetCenterX(centre);
        QCOMPARE(line.CenterX(), centre);
        QCOMPARE(line.X(), expectedX);
        QCOMPARE(line.GetLineSpan().X, expectedX);
        // The pixel position must come from the same MmToScreenX conversion the drawing uses for
        // everything else.
        QCOMPARE(line.x(), sheet.drawing.MmToScreenX(expectedX));
    }

    // A linked line reads its leader's coordinate, 0 without one, while its hint and pixel
    // position keep its own stored value.
    void linkedLineWithoutLeader_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("x-linked") << "xlinked";
        QTest::newRow("y-linked") << "ylinked";
    }

    void linkedLineWithoutLeader()
    {
        QFETCH(QString, kind);
        Sheet sheet;
        auto line = sheet.line(kind);
        line->SetX(33);
        line->SetY(44.5);
        const TLineSpan span = line->GetLineSpan();
        // The x-linked line takes X from its absent leader and reads 0, the y-linked one takes Y;
        // each keeps its other coordinate.
        if (kind == u"xlinked") {
            QCOMPARE(span.X, 0);
            QCOMPARE(span.Y, 44.5);
        } else {
            QCOMPARE(span.X, 33);
            QCOMPARE(span.Y, 0.0);
        }
        QVERIFY(line->Hint().contains("Слева <b>33</b> мм"));
        QVERIFY(line->Hint().contains("Сверху <b>44,5</b> мм"));
        // The pixel position uses the line's own stored 33 and 44.5 mm, with the top 4 pixels
        // above the line row.
        QCOMPARE(line->pos(), QPoint(sheet.drawing.MmToScreenX(33),
                                     sheet.drawing.MmToScreenY(44.5) - 4));
    }

    void linkedLineFollowsLeaderUntilItGoes()
    {
        Sheet sheet;
        auto leader = sheet.line("plain");
        leader->SetX(25);
        leader->SetY(31.2);
        auto xLinked = sheet.line("xlinked", 30, "Ниже", leader.get());
        auto yLinked = sheet.line("ylinked", 30, "Правее", leader.get());
        QCOMPARE(xLinked->X(), 25);
        QCOMPARE(yLinked->Y(), 31.2);

        // Once the leader is destroyed, the linked lines read 0, as if they never had one.
        leader.reset();
        QCOMPARE(xLinked->X(), 0);
        QCOMPARE(yLinked->Y(), 0.0);
    }

    void sliderPlacement_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<int>("centre");
        QTest::addColumn<int>("expectedLeft");

        QTest::newRow("55 mm at 100 %") << 1.0f << 55 << 192;    // Round(207.87) - 16
        QTest::newRow("165 mm at 100 %") << 1.0f << 165 << 608;  // Round(623.62) - 16
        QTest::newRow("217 mm at 150 %") << 1.5f << 217 << 1214; // Round(1230.24) - 16
        // Round(0) − 16 = −16, so a slider at 0 mm starts left of the panel's edge.
        QTest::newRow("0 mm") << 1.0f << 0 << -16;
    }

    void sliderPlacement()
    {
        QFETCH(float, zoom);
        QFETCH(int, centre);
        QFETCH(int, expectedLeft);

        Sheet sheet(zoom);
        TCenterSlider slider("S", pTitul, centre, "Центр", &sheet.drawing, &sheet.panel);
        // Width 33 puts the bar column 16 on the centre pixel, and the top is always row 0.
        QCOMPARE(slider.geometry(), QRect(expectedLeft, 0, 33, 9));
        QCOMPARE(slider.CenterMm(), centre);
        // A slider starts hidden until shown.
        QVERIFY(slider.isHidden());
    }

    // During a drag the window moves the slider by pixels; it reports the centre under its bar.
    void sliderDraggedByPixels()
    {
        Sheet sheet;
        TCenterSlider slider("S", pTitul, 55, "Центр", &sheet.drawing, &sheet.panel);
        // Moving 10 pixels takes the left edge from 192 to 202, putting the bar column on pixel
        // 202 + 16 = 218.
        slider.move(slider.x() + 10, slider.y());
        QCOMPARE(slider.CenterMm(), 58);  // Round(218 / 3.7795) = Round(57.68)
        slider.SetCenterMm(slider.CenterMm());
        QCOMPARE(slider.x(), 203);        // Round(219.21) - 16
    }

    // The line's row 4 lies on Round(Y x PxPerMmY), the row that text stands on.
    void drawnLinePosition_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("expectedTop");
        QTest::addColumn<int>("expectedRow");
        QTest::addColumn<int>("expectedFirstColumn");
        QTest::addColumn<int>("expectedLastColumn");

        // X 20 mm, length 30 mm.
        QTest::newRow("20.0 at 100 %") << 1.0f << 20.0 << 72 << 76 << 76 << 76 + 113 - 1;
        // 20.4 mm is 77.10 pixels, so the row is 77 and the top 73.
        QTest::newRow("20.4 at 100 %") << 1.0f << 20.4 << 73 << 77 << 76 << 76 + 113 - 1;
        // At 150 % a millimetre is 5.6693 pixels: 10 mm gives row Round(56.69) = 57 and top 53, 20
        // mm gives column 113, 30 mm a width of 170.
        QTest::newRow("10.0 at 150 %") << 1.5f << 10.0 << 53 << 57 << 113 << 113 + 170 - 1;
    }

    void drawnLinePosition()
    {
        QFETCH(float, zoom);
        QFETCH(double, y);
        QFETCH(int, expectedTop);
        QFETCH(int, expectedRow);
        QFETCH(int, expectedFirstColumn);
        QFETCH(int, expectedLastColumn);

        Sheet sheet(zoom);
        // A white background keeps LineGrey pixels only where the line is drawn.
        sheet.panel.setAutoFillBackground(true);
        sheet.panel.setPalette(QPalette(Qt::white));
        auto line = sheet.line("plain", 30);
        line->SetX(20);
        line->SetY(y);
        QCOMPARE(line->y(), expectedTop);
        line->show();
        // grab renders the panel and its shown children without the panel being on screen.
        const QImage shot = sheet.panel.grab().toImage();

        QList<int> rows;
        int first = -1;
        int last = -1;
        // The scan records every row holding a LineGrey pixel and the leftmost and rightmost such
        // columns; exactly one row is expected.
        for (int py = 0; py < shot.height(); ++py)
            for (int px = 0; px < shot.width(); ++px)
                if (pixelAt(shot, px, py) == LineGrey) {
                    if (!rows.contains(py))
                        rows.append(py);
                    if (first < 0 || px < first)
                        first = px;
                    last = qMax(last, px);
                }
        QCOMPARE(rows, QList<int>{expectedRow});
        QCOMPARE(first, expectedFirstColumn);
        QCOMPARE(last, expectedLastColumn);
    }

    void pictures_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QList<QRgb>>("colours");

        // Plain line: grey row 4 across all 300 columns, white above and below.
        QTest::newRow("LINE")
            << ElementPictures::Line() << QSize(300, 9) << 8
            << QList<QPoint>{{0, 4}, {299, 4}, {150, 4}, {150, 3}, {150, 5}, {0, 0}, {299, 8}}
            << QList<QRgb>{LineGrey, LineGrey, LineGrey, White, White, White, White};
        // Marked line: a dark row 4 with black ticks over columns 0–4 and 295–299 on rows 2–6,
        // white elsewhere.
        QTest::newRow("LINE_BLACK_MARKED")
            << ElementPictures::LineBlackMarked() << QSize(300, 9) << 8
            << QList<QPoint>{{150, 4}, {0, 2}, {4, 6}, {5, 2}, {0, 1}, {0, 7}, {295, 2}, {299, 6},
                             {294, 4}, {294, 2}, {150, 3}}
            << QList<QRgb>{LineDark, Black, Black, White, White, White, Black, Black,
                           LineDark, White, White};
        // Slider: a blue bar over columns 15–17 from top to bottom, grey at row 4 on columns 0, 8
        // and 32, background elsewhere.
        QTest::newRow("ARROWS")
            << ElementPictures::Arrows() << QSize(33, 9) << 24
            << QList<QPoint>{{0, 0}, {32, 8}, {15, 0}, {16, 8}, {17, 4}, {14, 0}, {18, 8},
                             {0, 4}, {32, 4}, {8, 4}, {8, 3}}
            << QList<QRgb>{SliderBackground, SliderBackground, Blue, Blue, Blue,
                           SliderBackground, SliderBackground, qRgb(0x80, 0x80, 0x80),
                           qRgb(0x80, 0x80, 0x80), qRgb(0x80, 0x80, 0x80), SliderBackground};
    }

    void pictures()
    {
        QFETCH(QImage, picture);
        QFETCH(QSize, size);
        QFETCH(int, depth);
        QFETCH(QList<QPoint>, points);
        QFETCH(QList<QRgb>, colours);

        QCOMPARE(picture.size(), size);
        QCOMPARE(picture.depth(), depth);
        for (int i = 0; i < points.size(); ++i) {
            const QPoint p = points[i];
            // On failure the message gives the actual colour as six hex digits.
            QVERIFY2(pixelAt(picture, p.x(), p.y()) == colours[i],
                     qPrintable(QString("pixel (%1, %2) is #%3").arg(p.x()).arg(p.y())
                                    .arg(pixelAt(picture, p.x(), p.y()) & 0xFFFFFF, 6, 16,
                                         QChar('0'))));
        }
    }

    // The active line shows the marked picture with a dotted focus rectangle; the inactive
    // picture comes back without it.
    void blackAndGrey()
    {
        Sheet sheet;
        auto line = sheet.line("plain");
        // Border pixels whose x + y is even are inverted; the rest stays as the marked picture.
        line->SetBlack();
        const QImage black = line->Picture();
        QCOMPARE(pixelAt(black, 0, 0), Black);      // white inverted
        QCOMPARE(pixelAt(black, 1, 0), White);      // between two dots
        QCOMPARE(pixelAt(black, 150, 0), Black);
        QCOMPARE(pixelAt(black, 299, 8), White);    // (299 + 8) is odd: no dot
        QCOMPARE(pixelAt(black, 298, 8), Black);
        QCOMPARE(pixelAt(black, 150, 4), LineDark); // inside untouched
        QCOMPARE(pixelAt(black, 0, 4), White);      // black tick inverted on the border

        line->SetGrey();
        // Both sides are converted to RGB32 because the pictures may differ in format, the plain
        // line being 8 bits deep.
        QCOMPARE(line->Picture().convertToFormat(QImage::Format_RGB32),
                 ElementPictures::Line().convertToFormat(QImage::Format_RGB32));
    }

    void lineWhiteIsTransparent()
    {
        Sheet sheet;
        auto line = sheet.line("plain", 30);
        // Rendered is sized to the line's pixels, 113 × 9 for 30 mm at 100 %, with white fully
        // transparent and grey opaque.
        const QImage shown = line->Rendered();
        QCOMPARE(shown.size(), QSize(113, 9));
        QCOMPARE(qAlpha(shown.pixel(50, 0)), 0);
        QCOMPARE(shown.pixel(50, 4), qRgba(0xBE, 0xBE, 0xBE, 255));
    }

    void sliderFocusRect()
    {
        Sheet sheet;
        TCenterSlider slider("S", pTitul, 55, "Центр", &sheet.drawing, &sheet.panel);
        // Showing the rectangle changes pixel (0, 0) but not (1, 0), a dotted border; hiding it
        // restores the background, and the size stays 33 × 9.
        slider.SetFocusRectShown(true);
        QCOMPARE(pixelAt(slider.Picture(), 0, 0), qRgb(0x0B, 0x06, 0x03));
        QCOMPARE(pixelAt(slider.Picture(), 1, 0), SliderBackground);
        slider.SetFocusRectShown(false);
        QCOMPARE(pixelAt(slider.Picture(), 0, 0), SliderBackground);
        QCOMPARE(slider.size(), QSize(33, 9));
    }

    void cursors_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("xFree");
        QTest::addColumn<bool>("yFree");
        // The cursor shows which axes the user may drag along, and the free flags must agree with
        // it.
        QTest::newRow("plain") << "plain" << int(Qt::SizeAllCursor) << true << true;
        QTest::newRow("x-linked") << "xlinked" << int(Qt::SizeVerCursor) << false << true;
        QTest::newRow("y-linked") << "ylinked" << int(Qt::SizeHorCursor) << true << false;
        QTest::newRow("centred") << "centred" << int(Qt::SizeVerCursor) << false << true;
    }

    void cursors()
    {
        QFETCH(QString, kind);
        QFETCH(int, shape);
        QFETCH(bool, xFree);
        QFETCH(bool, yFree);
        Sheet sheet;
        auto line = sheet.line(kind);
        // Shapes are compared as int because the row data stores them that way.
        QCOMPARE(int(line->cursor().shape()), shape);
        QCOMPARE(line->XIsFree(), xFree);
        QCOMPARE(line->YIsFree(), yFree);
        // New lines start hidden whatever their kind.
        QVERIFY(line->isHidden());
        // Only a centred line makes a slider, which drags horizontally.
        if (sheet.slider)
            QCOMPARE(sheet.slider->cursor().shape(), Qt::SizeHorCursor);
    }

    void mouseSignals()
    {
        Sheet sheet;
        sheet.panel.show();
        auto line = sheet.line("plain", 30);
        line->SetX(20);
        line->SetY(20.0);
        line->show();
        // Each signal carries the line, the button and the position in the line's own pixels, at
        // argument indexes 0, 1 and 2.
        QSignalSpy pressed(line.get(), &TImgLine::mousePressed);
        QSignalSpy moved(line.get(), &TImgLine::mouseMoved);
        QSignalSpy released(line.get(), &TImgLine::mouseReleased);

        // Positions are local to the line widget, not to the panel.
        QTest::mousePress(line.get(), Qt::LeftButton, {}, QPoint(5, 4));
        QTest::mouseMove(line.get(), QPoint(9, 6));
        QTest::mouseRelease(line.get(), Qt::LeftButton, {}, QPoint(9, 6));

        QCOMPARE(pressed.size(), 1);
        QCOMPARE(pressed[0][0].value<TImgLine *>(), line.get());
        QCOMPARE(pressed[0][1].value<Qt::MouseButton>(), Qt::LeftButton);
        QCOMPARE(pressed[0][2].toPoint(), QPoint(5, 4));
        // A move may come with more than one event, so only the count's lower bound and the last
        // position are checked.
        QVERIFY(moved.size() >= 1);
        QCOMPARE(moved.last()[2].toPoint(), QPoint(9, 6));
        QCOMPARE(released.size(), 1);
        QCOMPARE(released[0][2].toPoint(), QPoint(9, 6));
        // The line only reports; moving it is the window's business.
        QCOMPARE(line->X(), 20);
        QCOMPARE(line->Y(), 20.0);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs the private slots, initTestCase
// first.
QTEST_MAIN(TestLayoutElements)
#include "tst_layoutelements.moc"
