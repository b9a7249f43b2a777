/*
 * Composes the back page with BackComposer onto the fixture's recording canvas and reads it back:
 * texts as "x:line:text" rows on the pitch grid below Top, and line groups as big Zs.
 * setBackLayout places the column lines, setSubjects fills names and marks, and the left, right,
 * part and zOf helpers build the expected rows and Z specs. The columns table drives whole pages
 * through every fill and Z case. Further tests call DrawSubjColumn, DrawBigZ and DrawStarredLines
 * directly, checking index hand-over, the Z height threshold, calibration offsets and star
 * splitting.
 */
#include "AppendixFixture.h"

#include "render/BackComposer.h"

#include <QtTest>

using namespace blankomat;

namespace {

// The back page of the fixture: the first subject line at Y 50, names at X 20 and 160, marks
// at X 100 and 240; by default the bottom line lies exactly four pitches lower (five lines).
constexpr double Top = 50.0;
constexpr double P = AppendixFixture::Pitch;
// A mark given as the digit "5" is expected back in this printed form, as "4" and "3" are as "4
// (хорошо)" and "3 (удовл.)".
const QString Five = QStringLiteral("5 (отлично)");

// Only the left column gets a bottom line, yet the expected Zs of both columns end half a pitch
// above it, so this one value sets the height of both columns.
void setBackLayout(TablePageLayout &layout, double bottom)
{
    layout.line(QStringLiteral("LeftTopSubjLine"), 20, Top, 75)
        .line(QStringLiteral("LeftBottomSubjLine"), 20, bottom, 75)
        .line(QStringLiteral("RightTopSubjLine"), 160, Top, 75)
        .line(QStringLiteral("LeftTopMarkLine"), 100, Top, 25)
        .line(QStringLiteral("RightTopMarkLine"), 240, Top, 25);
}

// "name|mark" items become SubjectNames and Marks.
void setSubjects(AppendixFixture &page, const QStringList &items)
{
    // Clearing first keeps a second call from appending to the lists of the first.
    page.content.SubjectNames.clear();
    page.pupil.Marks.clear();
    // SubjCount counts only items whose mark is not empty, so "Литература|" adds an empty mark to
    // Marks but does not raise the count.
    page.pupil.SubjCount = 0;
    for (const QString &item : items) {
        const QStringList parts = item.split(u'|');
        page.content.SubjectNames << parts.value(0);
        if (parts.size() > 1)  // an item without "|" has no mark at all: Marks ends before it
            page.pupil.Marks << parts.value(1);
        // For an item without "|" value(1) returns an empty string, so it neither adds a mark nor
        // counts.
        if (!parts.value(1).isEmpty())
            ++page.pupil.SubjCount;
    }
}

// Expected rows for one left-column entry: the name 1 mm right of its line at X 20 and the mark 1
// mm right of its line at X 100, both on the same grid line.
QStringList left(int line, const QString &name, const QString &mark = Five)
{
    return {QStringLiteral("21:%1:%2").arg(line).arg(name), QStringLiteral("101:%1:%2").arg(line).arg(mark)};
}

// The same pair for the right column, whose lines stand at X 160 and 240.
QStringList right(int line, const QString &name, const QString &mark = Five)
{
    return {QStringLiteral("161:%1:%2").arg(line).arg(name), QStringLiteral("241:%1:%2").arg(line).arg(mark)};
}

// A name part written on a line of its own (before a "*").
QString part(bool rightHalf, int line, const QString &text)
{
    // Only the name text, with no mark beside it; the mark comes with the last part.
    return QStringLiteral("%1:%2:%3").arg(rightHalf ? 161 : 21).arg(line).arg(text);
}

// A big Z spanning a column: from half a pitch above the line "fromLine" to half a pitch
// above the bottom line. Written "xLeft xRight fromLine bars".
QString zOf(bool rightHalf, int fromLine, int bars = 2)
{
    // Left Zs run from X 20 to 120 and right ones from 160 to 260; the four fields are split on
    // spaces in columns() and read as xLeft, xRight, the first line and the bar count.
    return QStringLiteral("%1 %2 %3 %4").arg(rightHalf ? 160 : 20).arg(rightHalf ? 260 : 120).arg(fromLine).arg(bars);
}

// Single-letter subjects, each with mark 5, so every item takes exactly one line.
QStringList letters(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString(QChar(u'A' + i)) + QStringLiteral("|5");
    return items;
}

} // namespace

class TestBackPage : public QObject
{
    Q_OBJECT

private slots:
    // zView 0 draws plain Zs, 1 adds a middle bar, and 2 writes a "Z" text on each free line
    // instead of drawing lines, as the rows below show.
    void columns_data()
    {
        QTest::addColumn<QStringList>("subjects");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<int>("zView");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("zs");

        const double fiveLines = Top + 4 * P;

        QTest::newRow("left column full, the rest goes right")
            << letters(7) << fiveLines << 0
            << (left(0, "A") + left(1, "B") + left(2, "C") + left(3, "D") + left(4, "E") + right(0, "F") + right(1, "G"))
            << QStringList{zOf(true, 2)};

        QTest::newRow("all in the left, the right struck out whole")
            << letters(3) << fiveLines << 0
            << (left(0, "A") + left(1, "B") + left(2, "C"))
            << QStringList{zOf(false, 3), zOf(true, 0)};

        QTest::newRow("starred name that does not fit moves whole to the right")
            << (letters(4) + QStringList{"Алгебра*и начала анализа|4", "Физика|3"}) << fiveLines << 0
            << (left(0, "A") + left(1, "B") + left(2, "C") + left(3, "D")
                + QStringList{part(true, 0, "Алгебра")} + right(1, "и начала анализа", "4 (хорошо)")
                + right(2, "Физика", "3 (удовл.)"))
            << QStringList{zOf(true, 3)};

        // Four lines for a name in a three-line column: it stops the right column, whose Z
        // still runs over its whole height; what follows is not written anywhere.
        QTest::newRow("starred name that fits nowhere stops the right column")
            << (letters(3) + QStringList{"a*b*c*d|5", "Химия|5"}) << Top + 2 * P << 0
            << (left(0, "A") + left(1, "B") + left(2, "C"))
            << QStringList{zOf(true, 0)};

        QTest::newRow("starred name that fits is written over its lines")
            << QStringList{"Основы безопасности*и защиты Родины|5", "Химия|4"} << fiveLines << 0
            << (QStringList{part(false, 0, "Основы безопасности")} + left(1, "и защиты Родины") + left(2, "Химия", "4 (хорошо)"))
            << QStringList{zOf(false, 3), zOf(true, 0)};

        // Only entries with both a name and a mark are written; names and marks pair up by index,
        // so the empty entries still hold their places in both lists.
        QTest::newRow("empty names and empty marks take no line")
            << QStringList{"Русский язык|5", "|4", "Литература|", "История|3", "|"} << fiveLines << 0
            << (left(0, "Русский язык") + left(1, "История", "3 (удовл.)"))
            << QStringList{zOf(false, 2), zOf(true, 0)};

        // Unrecognised marks such as "н/а" and "0" are printed unchanged, while "зачтено" is
        // written as "Зачтено".
        QTest::newRow("unrecognised mark printed as it stands, credit as the alias")
            << QStringList{"Астрономия|н/а", "Физкультура|зачтено", "Химия|0"} << fiveLines << 0
            << (left(0, "Астрономия", "н/а") + left(1, "Физкультура", "Зачтено") + left(2, "Химия", "0"))
            << QStringList{zOf(false, 3), zOf(true, 0)};

        // Two lines written leave y 2.9 mm above the bottom line: no Z in the left column.
        QTest::newRow("less than 3 mm left: no Z")
            << letters(2) << Top + 2 * P + 2.9 << 0
            << (left(0, "A") + left(1, "B"))
            << QStringList{zOf(true, 0)};

        // With exactly 3.0 mm left the Z is drawn, so 3 mm itself is enough. DrawBigZ alone needs
        // only more than 2 mm, as bigZThreshold shows.
        QTest::newRow("exactly 3 mm left: a Z")
            << letters(2) << Top + 2 * P + 3.0 << 0
            << (left(0, "A") + left(1, "B"))
            << QStringList{zOf(false, 2), zOf(true, 0)};

        // Both Zs get the middle bar, the full right one included.
        QTest::newRow("crossed Z has the middle bar")
            << letters(3) << fiveLines << 1
            << (left(0, "A") + left(1, "B") + left(2, "C"))
            << QStringList{zOf(false, 3, 3), zOf(true, 0, 3)};

        // The bottom line lies exactly four pitches below the first: the fifth line gets its Z.
        QTest::newRow("printed Z on every free line down to the bottom line")
            << letters(3) << fiveLines << 2
            << (left(0, "A") + left(1, "B") + left(2, "C")
                + QStringList{"41:3:Z", "41:4:Z", "181:0:Z", "181:1:Z", "181:2:Z", "181:3:Z", "181:4:Z"})
            << QStringList{};

        QTest::newRow("marks shorter than names: the column stops at the shorter list")
            << QStringList{"A|5", "B|5", "C"} << fiveLines << 0
            << (left(0, "A") + left(1, "B"))
            << QStringList{zOf(false, 2), zOf(true, 0)};
    }

    void columns()
    {
        QFETCH(QStringList, subjects);
        QFETCH(double, bottom);
        QFETCH(int, zView);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, zs);

        // A fresh fixture per row keeps the recording from holding texts and lines of earlier
        // rows.
        AppendixFixture page;
        setBackLayout(page.layout, bottom);
        setSubjects(page, subjects);
        page.content.ZView = zView;

        BackComposer(page.frame, page.content).DrawBackPage();

        // Rows are read against Top and the default pitch; a text off the grid shows as "?" and
        // fails the compare.
        QCOMPARE(page.textRows(Top), texts);

        const auto shapes = page.bigZs();
        // Zs are matched to the specs in recording order, left column before right.
        QCOMPARE(shapes.size(), zs.size());
        for (qsizetype i = 0; i < zs.size(); ++i) {
            const QStringList f = zs[i].split(u' ');
            const auto &z = shapes[i];
            // The spec string is the failure message, so a failing row shows which Z broke.
            QVERIFY2(z.wellFormed, qPrintable(zs[i]));
            QCOMPARE(z.xLeft, f[0].toDouble());
            QCOMPARE(z.xRight, f[1].toDouble());
            // Example: zOf(false, 3) expects the top at 50 + 3 × 4.499 − 2.2495 = 61.2475 mm,
            // within the same 0.06 mm the text grid allows.
            QVERIFY2(qAbs(z.yTop - (Top + f[2].toInt() * P - P / 2)) < 0.06, qPrintable(QString::number(z.yTop)));
            // Every Z ends half a pitch above the bottom line, whatever line it starts on.
            QVERIFY2(qAbs(z.yBottom - (bottom - P / 2)) < 0.06, qPrintable(QString::number(z.yBottom)));
            QCOMPARE(z.bars, f[3].toInt());
        }
        // The pen is back at its normal width after every Z.
        canvasPenIsReset(page);
    }

    void emptyPages_data()
    {
        // true clears the pupil pointer as well, so the composer must cope with no graduate at
        // all.
        QTest::addColumn<bool>("noGraduate");
        QTest::newRow("graduate without subjects") << false;
        QTest::newRow("empty graduate list") << true;
    }

    void emptyPages()
    {
        QFETCH(bool, noGraduate);
        AppendixFixture page;
        setBackLayout(page.layout, Top + 4 * P);
        // Both marks are empty, so SubjCount stays 0; the compare below checks that before any
        // drawing.
        setSubjects(page, {"Русский язык|", "Литература|"});
        QCOMPARE(page.pupil.SubjCount, 0);
        if (noGraduate)
            page.content.pupil = nullptr;
        // The canvas is not cleared between the two passes, so empty lists after both mean neither
        // Z view drew anything.
        for (int zView : {0, 2}) {
            page.content.ZView = zView;
            BackComposer(page.frame, page.content).DrawBackPage();
            QVERIFY(page.canvas.texts().isEmpty());
            QVERIFY(page.canvas.lines().isEmpty());
        }
    }

    // The column reads the subjects from the given start and hands the next one over.
    void runningIndexHandOver()
    {
        AppendixFixture page;
        setBackLayout(page.layout, Top + 2 * P);
        setSubjects(page, letters(8));
        page.content.ZView = 2;
        BackComposer back(page.frame, page.content);
        // Pitch and running Y are set by hand because DrawSubjColumn is called here without
        // DrawBackPage.
        back.setPitch(P);
        back.setRunningY(Top);
        // Starting at index 2 the left column writes C, D and E and returns 5, the index of F, the
        // first subject not written.
        QCOMPARE(back.DrawSubjColumn(2, TColumnHalf::Left), 5);
        // The right column starts at the same Top, so the running Y is set back before it.
        back.setRunningY(Top);
        // F, G and H fill the right column and 8, the subject count, comes back. No line is left
        // free, so ZView 2 writes no "Z" texts.
        QCOMPARE(back.DrawSubjColumn(5, TColumnHalf::Right), 8);
        QCOMPARE(page.textRows(Top), left(0, "C") + left(1, "D") + left(2, "E") + right(0, "F") + right(1, "G") + right(2, "H"));
    }

    void bigZThreshold_data()
    {
        // height is yBottom − yTop in mm; only more than 2 mm draws, so exactly 2.0 and anything
        // less, negative included, record no lines.
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("zView");
        QTest::addColumn<int>("lines");
        QTest::newRow("2 mm: nothing") << 2.0 << 0 << 0;
        QTest::newRow("less than 2 mm: nothing") << 1.5 << 0 << 0;
        QTest::newRow("negative: nothing") << -4.0 << 0 << 0;
        QTest::newRow("just over 2 mm: a Z") << 2.01 << 0 << 3;
        QTest::newRow("crossed") << 10.0 << 1 << 4;
        // Called directly, view 2 still gives the three plain lines; the "Z" texts come only from
        // the column code.
        QTest::newRow("printed-Z variant still draws the plain shape") << 10.0 << 2 << 3;
    }

    void bigZThreshold()
    {
        QFETCH(double, height);
        QFETCH(int, zView);
        QFETCH(int, lines);
        AppendixFixture page;
        // Arguments are the frame, the view, xLeft 20, xRight 120, yTop 40 mm and yBottom 40 +
        // height.
        BackComposer::DrawBigZ(page.frame, zView, 20, 120, 40.0, 40.0 + height);
        QCOMPARE(page.canvas.lines().size(), lines);
        if (lines) {
            const auto z = page.bigZs().value(0);
            QVERIFY(z.wellFormed);
            // Of the recorded lines all but the diagonal are bars: 3 lines give 2 bars, 4 give 3.
            QCOMPARE(z.bars, lines - 1);
        }
        canvasPenIsReset(page);
    }

    // The Z's lines go through the drawing layer, so the calibration moves them like the text.
    void bigZFollowsCorrections()
    {
        // Xcorr 1 and Ycorr −0.5 move every point: 20 → 21, 120 → 121, 40 → 39.5 and 60 → 59.5 mm.
        // Exact compares hold because 1 mm is 10 px.
        AppendixFixture page;
        page.drawing.Xcorr = 1.0f;
        page.drawing.Ycorr = -0.5f;
        BackComposer::DrawBigZ(page.frame, 0, 20, 120, 40.0, 60.0);
        const auto z = page.bigZs().value(0);
        QVERIFY(z.wellFormed);
        QCOMPARE(z.xLeft, 21.0);
        QCOMPARE(z.xRight, 121.0);
        QCOMPARE(z.yTop, 39.5);
        QCOMPARE(z.yBottom, 59.5);
    }

    void starredLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<int>("linesUsed");

        // Without a star the call returns true, draws nothing and leaves the name and y as they
        // were.
        QTest::newRow("no star: nothing drawn") << "Химия" << 60.0 << true << "Химия" << QStringList{} << 0;
        QTest::newRow("two stars") << "a*b*c" << 60.0 << true << "c" << QStringList{"21:0:a", "21:1:b"} << 2;
        QTest::newRow("last line exactly on the bottom") << "a*b*c" << Top + 2 * P << true << "c"
                                                          << QStringList{"21:0:a", "21:1:b"} << 2;
        // 0.01 mm short of fitting, nothing is written and name and y stay unchanged, so the whole
        // name is checked before any part is drawn.
        QTest::newRow("last line below the bottom: nothing") << "a*b*c" << Top + 2 * P - 0.01 << false << "a*b*c"
                                                              << QStringList{} << 0;
    }

    void starredLines()
    {
        QFETCH(QString, name);
        QFETCH(double, bottom);
        QFETCH(bool, fits);
        QFETCH(QString, rest);
        QFETCH(QStringList, written);
        QFETCH(int, linesUsed);
        AppendixFixture page;
        // DrawStarredLines takes no bottom argument; the bottom it checks against comes from this
        // layout through the frame.
        setBackLayout(page.layout, bottom);
        double y = Top;
        // y is updated through the reference; 21 is the X at which the parts are written.
        QCOMPARE(BackComposer::DrawStarredLines(page.frame, name, P, y, 21), fits);
        QCOMPARE(name, rest);
        QCOMPARE(y, Top + linesUsed * P);
        QCOMPARE(page.textRows(Top), written);
    }

private:
    // A probe line drawn after composing must come out 1 px wide, so the 2 px pen of the Z lines
    // is not still in effect.
    static void canvasPenIsReset(AppendixFixture &page)
    {
        page.drawing.LineMm(page.canvas, 0, 0.0, 1, 0.0);
        QCOMPARE(page.canvas.lines().last().width, 1);
    }
};

// A core application is enough: texts are measured by the fixture's lambda, and nothing is shown.
QTEST_GUILESS_MAIN(TestBackPage)
#include "tst_backpage.moc"
