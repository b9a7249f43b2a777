/*
 * Tests FrontComposer's front page of the appendix on the recording canvas of AppendixFixture.
 * Each test sets the page's lines and sliders with setFrontLayout, adjusts content, pupil or
 * fonts, composes the page, then compares the recorded texts and big Z shapes. textRows reports
 * texts as "x:line:text" from a top Y, which item and printedZ build expected values for. The
 * tests cover the additional-information list's order, mark wording, skipped entries and filler,
 * its font pitch, the placing of the page's other items, a missing graduate and the birthday
 * warning.
 */
#include "AppendixFixture.h"

#include "render/FrontComposer.h"

#include <QtTest>

using namespace blankomat;

namespace {

// The additional-information list starts at Y 40 with names at X 15 + 1 and marks at
// X 120 + 1; the issue date lies 12 mm below the fifth line, so the Z filler's limit is
// exactly four pitches below the first line.
constexpr double Top = 40.0;
// The fixture's line pitch; the comments below take half of it as 2.25 mm.
constexpr double P = AppendixFixture::Pitch;
// The lowest point the list and its filler may use, with the date line placed 12 mm below it.
constexpr double Limit = Top + 4 * P;
// The written form expected for mark "5", item's default.
const QString Five = QStringLiteral("5 (отлично)");
const QString Project = QStringLiteral("Индивидуальный проект");

// Arguments to line are X, Y and length in millimetres; the sliders hold the centres used for
// centred items (72 for the date, 217 for name, birthday and number). starLimit places
// LeftBottomSubjLine, the limit for starred names.
void setFrontLayout(TablePageLayout &layout, double starLimit = 180.0)
{
    // The date line at Limit + 12 fixes the limit the list and its Z go down to.
    layout.line(QStringLiteral("FrontTopSubjLine"), 15, Top, 116)
        .line(QStringLiteral("FrontTopMarkLine"), 120, Top, 25)
        .line(QStringLiteral("PrilDateLine"), 54, Limit + 12, 35)
        .line(QStringLiteral("LeftBottomSubjLine"), 20, starLimit, 75)
        .line(QStringLiteral("PrilDirectorLine"), 20, 150.0, 30)
        .line(QStringLiteral("PrilSlashLine"), 10, 140.0, 3)
        .line(QStringLiteral("PrilIOStatusLine"), 15, 140.0, 80)
        .line(QStringLiteral("FrontDublicatLine"), 250, 10.0, 20)
        .line(QStringLiteral("PrilFio1Line"), 187, 60.0, 60)
        .line(QStringLiteral("PrilFio2Line"), 187, 70.0, 60)
        .line(QStringLiteral("BirthdayLine"), 199, 80.0, 35)
        .line(QStringLiteral("NumLine"), 202, 100.0, 30)
        .slider(QStringLiteral("csLeftCenterPril"), 72)
        .slider(QStringLiteral("csRightCenterPril"), 217);
}

// Only the additional information: every other item of the page is switched off.
void onlyMoreInfo(PageContent &content)
{
    content.options.FIO = false;
    content.options.Dates = false;
    content.options.Chief = false;
    content.options.IO = false;
    content.options.AttNumber = false;
    content.options.Dublicat = false;
}

// The two rows one list line should give: the name at X 16 and its mark at X 121.
QStringList item(int line, const QString &name, const QString &mark = Five)
{
    return {QStringLiteral("16:%1:%2").arg(line).arg(name), QStringLiteral("121:%1:%2").arg(line).arg(mark)};
}

// A letter Z written at X 35 on each line from fromLine to toLine inclusive, as ZView 2 draws it.
QStringList printedZ(int fromLine, int toLine)
{
    QStringList rows;
    for (int line = fromLine; line <= toLine; ++line)
        rows << QStringLiteral("35:%1:Z").arg(line);
    return rows;
}

// Each item is "topic|mark"; the mark is everything after the first bar, and "|4" gives an empty
// topic.
QVector<TIndProject> projects(const QStringList &items)
{
    QVector<TIndProject> list;
    for (const QString &i : items)
        list.append({i.section(u'|', 0, 0), i.section(u'|', 1)});
    return list;
}

// The centre of a recorded text, in mm.
double centreMm(const RecordingCanvas::Text &t)
{
    // Left edge plus half the width, turned from pixels into millimetres.
    return (t.left + t.extent.width() / 2.0) / AppendixFixture::PxPerMm;
}

} // namespace

class TestFrontPage : public QObject
{
    Q_OBJECT

private slots:
    void additionalInformation_data()
    {
        QTest::addColumn<QStringList>("projectItems");  // "topic|mark"
        QTest::addColumn<QStringList>("dopNames");
        QTest::addColumn<QStringList>("dopMarks");
        QTest::addColumn<int>("dopDataFirst");
        QTest::addColumn<int>("zView");
        QTest::addColumn<double>("starLimit");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("zFromLine");  // big Z from half a pitch above that line; -1: none

        const QStringList courses{"Элективный курс \"Финансовая грамотность\"", "Черчение"};
        const QStringList courseMarks{"зачтено", "4"};
        // The mark "зачтено" is written "Зачтено" and "4" as "4 (хорошо)".
        const QStringList coursesWritten = item(0, courses[0], "Зачтено") + item(1, courses[1], "4 (хорошо)");

        QTest::newRow("projects first")
            << QStringList{"Умный дом|5"} << courses << courseMarks << 0 << 0 << 180.0
            << (item(0, Project + " «Умный дом»") + item(1, courses[0], "Зачтено") + item(2, courses[1], "4 (хорошо)"))
            << 3;
        QTest::newRow("additional subjects first")
            << QStringList{"Умный дом|5"} << courses << courseMarks << 1 << 0 << 180.0
            << (coursesWritten + item(2, Project + " «Умный дом»"))
            << 3;
        // A project without a topic is written as the bare label.
        QTest::newRow("project without topic")
            << QStringList{"|4"} << QStringList{} << QStringList{} << 0 << 0 << 180.0
            << item(0, Project, "4 (хорошо)") << 1;
        // Unrecognised marks ("н/а", "хор") are written as a blank; entries with an empty mark
        // ("Сайт", "Курс А") take no line.
        QTest::newRow("unrecognised mark is a blank, empty mark no line")
            << QStringList{"Робот|н/а", "Сайт|"} << QStringList{"Курс А", "Курс Б"} << QStringList{"", "хор"}
            << 0 << 0 << 180.0
            << (item(0, Project + " «Робот»", " ") + item(1, "Курс Б", " ")) << 2;
        // The empty name is skipped even though it has a mark.
        QTest::newRow("empty name takes no line")
            << QStringList{} << QStringList{"", "Курс Б"} << QStringList{"5", "5"} << 0 << 0 << 180.0
            << item(0, "Курс Б") << 1;
        // Only as many lines as there are names.
        QTest::newRow("marks beyond the names are skipped")
            << QStringList{} << QStringList{"Курс А"} << QStringList{"5", "4", "3"} << 0 << 0 << 180.0
            << item(0, "Курс А") << 1;
        // A name without a mark is dropped.
        QTest::newRow("names beyond the marks are not written")
            << QStringList{} << QStringList{"Курс А", "Курс Б"} << QStringList{"5"} << 0 << 0 << 180.0
            << item(0, "Курс А") << 1;

        QTest::newRow("no additional information: the whole area struck out")
            << QStringList{} << QStringList{} << QStringList{} << 0 << 0 << 180.0 << QStringList{} << 0;
        // With ZView 2 every line from 0 to 4 gets a printed Z and no big Z is drawn.
        QTest::newRow("no additional information, printed Z on every line")
            << QStringList{} << QStringList{} << QStringList{} << 0 << 2 << 180.0 << printedZ(0, 4) << -1;

        // The next free line lies exactly on the limit: half a pitch (2.25 mm) is still struck out.
        QTest::newRow("list up to the line above the limit: a low Z")
            << QStringList{} << QStringList{"a", "b", "c", "d"} << QStringList{"5", "5", "5", "5"} << 0 << 0 << 180.0
            << (item(0, "a") + item(1, "b") + item(2, "c") + item(3, "d")) << 4;
        QTest::newRow("list up to the line above the limit: one printed Z")
            << QStringList{} << QStringList{"a", "b", "c", "d"} << QStringList{"5", "5", "5", "5"} << 0 << 2 << 180.0
            << (item(0, "a") + item(1, "b") + item(2, "c") + item(3, "d") + printedZ(4, 4)) << -1;
        QTest::newRow("list below the limit: all written, no Z")
            << QStringList{"Тема|5"} << QStringList{"a", "b", "c", "d", "e"} << QStringList{"5", "5", "5", "5", "5"}
            << 0 << 0 << 180.0
            << (item(0, Project + " «Тема»") + item(1, "a") + item(2, "b") + item(3, "c") + item(4, "d") + item(5, "e"))
            << -1;

        // The limit for broken names is the back page's bottom line, here 5 mm below the first
        // line: "a*b" fits, the three-line name does not and keeps its asterisks on one line.
        QTest::newRow("starred name that does not fit is written on one line")
            << QStringList{"Модель*солнечной*системы|5"} << QStringList{"a*b"} << QStringList{"4"} << 1 << 0 << Top + 5.0
            << (QStringList{"16:0:a"} + item(1, "b", "4 (хорошо)") + item(2, Project + " «Модель*солнечной*системы»"))
            << 3;
    }

    void additionalInformation()
    {
        QFETCH(QStringList, projectItems);
        QFETCH(QStringList, dopNames);
        QFETCH(QStringList, dopMarks);
        QFETCH(int, dopDataFirst);
        QFETCH(int, zView);
        QFETCH(double, starLimit);
        QFETCH(QStringList, texts);
        QFETCH(int, zFromLine);

        AppendixFixture page;
        // starLimit moves the bottom line that starred names must fit above.
        setFrontLayout(page.layout, starLimit);
        onlyMoreInfo(page.content);
        page.pupil.IndProjects = projects(projectItems);
        page.content.DopSubjectNames = dopNames;
        page.pupil.DopMarks = dopMarks;
        page.content.DopDataFirst = dopDataFirst;
        page.content.ZView = zView;

        FrontComposer front(page.frame, page.content);
        front.DrawFrontPage();
        QCOMPARE(page.textRows(Top), texts);

        // The big Z shapes found among the canvas's recorded lines.
        const auto shapes = page.bigZs();
        QCOMPARE(shapes.size(), zFromLine < 0 ? 0 : 1);
        if (zFromLine >= 0) {
            const auto &z = shapes.first();
            QVERIFY(z.wellFormed);
            // 25 mm right of the mark line, down to the limit itself.
            QCOMPARE(z.xLeft, 15.0);
            QCOMPARE(z.xRight, 145.0);
            QVERIFY(qAbs(z.yTop - (Top + zFromLine * P - P / 2)) < 0.06);
            QVERIFY(qAbs(z.yBottom - Limit) < 0.06);
            // Two bars for ZView 0; crossedZ expects three for ZView 1.
            QCOMPARE(z.bars, 2);
        }
        // None of these rows gives a warning.
        QVERIFY(front.warnings().isEmpty());
    }

    // The big Z needs more than 2 mm. At 11 points the Z filler is at least half a pitch
    // (2.25 mm) high, so the threshold shows with the list in 9 points (half a pitch 1.84 mm).
    void noLowBigZ_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("Z of 2 mm") << 2.0 << false;
        QTest::newRow("Z of 2.1 mm") << 2.1 << true;
    }

    void noLowBigZ()
    {
        QFETCH(double, height);
        QFETCH(bool, drawn);
        AppendixFixture page;
        setFrontLayout(page.layout);
        onlyMoreInfo(page.content);
        page.fonts.dopData.Size = 9;
        // 3.681 mm; half a pitch is 1.8405 mm.
        const double pitch9 = 9 * 0.409;
        // One item; the next free line lies one pitch below the first; the Z starts half a
        // pitch above it and ends on the limit.
        const double limit = Top + pitch9 - pitch9 / 2 + height;
        // The date line moves with it, keeping the limit 12 mm above it.
        page.layout.line(QStringLiteral("PrilDateLine"), 54, limit + 12, 35);
        page.content.DopSubjectNames = {"a"};
        page.pupil.DopMarks = {"5"};
        FrontComposer(page.frame, page.content).DrawFrontPage();
        // A 2 mm gap draws no Z, while 2.1 mm draws one.
        QCOMPARE(page.bigZs().size(), drawn ? 1 : 0);
    }

    void crossedZ()
    {
        AppendixFixture page;
        setFrontLayout(page.layout);
        onlyMoreInfo(page.content);
        // The crossed form of the Z, drawn with three bars.
        page.content.ZView = 1;
        FrontComposer(page.frame, page.content).DrawFrontPage();
        const auto shapes = page.bigZs();
        QCOMPARE(shapes.size(), 1);
        QVERIFY(shapes.first().wellFormed);
        QCOMPARE(shapes.first().bars, 3);
    }

    // The list's pitch is that of its own font.
    void listFollowsItsFont()
    {
        AppendixFixture page;
        setFrontLayout(page.layout);
        onlyMoreInfo(page.content);
        page.fonts.dopData.Size = 9;
        page.content.DopSubjectNames = {"a", "b"};
        page.pupil.DopMarks = {"5", "5"};
        page.content.ZView = 2;
        FrontComposer(page.frame, page.content).DrawFrontPage();
        const double pitch9 = 9 * 0.409;
        // Rows are counted at the 9-point pitch.
        const auto rows = page.textRows(Top, pitch9);
        QCOMPARE(rows.mid(0, 4), item(0, "a") + item(1, "b"));
        for (const auto &t : page.canvas.texts())
            QCOMPARE(t.font.pointSize(), 9);
        // Z lines at the 9-point pitch down to the limit (Top + 17.996): lines 2 to 4.
        QCOMPARE(rows.mid(4), (QStringList{"35:2:Z", "35:3:Z", "35:4:Z"}));
    }

    void pageItems()
    {
        AppendixFixture page;
        setFrontLayout(page.layout);
        // Only the name lines take this 14 pt size; every other item stays at 11 pt.
        page.fonts.prilFIO.Size = 14;
        page.content.Dublicat = true;
        page.content.IssueDateText = QStringLiteral("05 июня 2025 года");
        page.content.director = QStringLiteral("Петрова А.Б.");
        page.content.addIOSlash = true;
        page.content.sIOStatus = QStringLiteral("И.о. директора\nшколы");
        // The entries are trimmed, and the empty middle one still takes a line, so "школы" comes
        // two pitches down.
        page.content.ioStatusLines = {QStringLiteral("  И.о. директора\t"), QString(), QStringLiteral("школы")};
        // Underscores become spaces; the surname goes on the first name line and the rest on the
        // second.
        page.pupil.FIO = QStringLiteral("Де_Ла_Торре Мария Ивановна");
        page.pupil.Birthday = QDate(2007, 6, 5);
        page.pupil.AttNumber = QStringLiteral("12345678901234");

        FrontComposer front(page.frame, page.content);
        front.DrawFrontPage();
        QVERIFY(front.warnings().isEmpty());

        // Centred items are compared by their centre, the others by their left edge; Y is the
        // text's bottom.
        struct Expected { QString text; double x; double y; bool centred; int pointSize; };
        const QVector<Expected> expected{
            {"ДУБЛИКАТ", 250, 10.0, false, 11},
            {"05 июня 2025 года", 72, Limit + 12, true, 11},
            {"Петрова А.Б.", 20, 150.0, false, 11},
            {"/", 11.5, 140.0, true, 11},
            {"И.о. директора", 15, 140.0, false, 11},
            {"школы", 15, 140.0 + 2 * P, false, 11},
            {"Де Ла Торре", 217, 60.0, true, 14},
            {"Мария Ивановна", 217, 70.0, true, 14},
            {"05 июня 2007 года", 217, 80.0, true, 11},
            {"12345678901234", 217, 100.0, true, 11},
        };
        for (const Expected &e : expected) {
            const auto *t = page.canvas.findText(e.text);
            QVERIFY2(t, qPrintable(e.text));
            const double x = e.centred ? centreMm(*t) : AppendixFixture::leftMm(*t);
            QVERIFY2(qAbs(x - e.x) <= 0.06, qPrintable(e.text + " x " + QString::number(x)));
            QVERIFY2(qAbs(AppendixFixture::bottomMm(*t) - e.y) <= 0.06, qPrintable(e.text));
            QCOMPARE(t->font.pointSize(), e.pointSize);
        }
        // Ten items, and the empty list area struck out by one Z.
        QCOMPARE(page.canvas.texts().size(), expected.size());
        // The list is empty, so its area is struck out by one Z.
        QCOMPARE(page.bigZs().size(), 1);
    }

    void emptyGraduateListDrawsOnlySharedItems()
    {
        AppendixFixture page;
        setFrontLayout(page.layout);
        // No graduate: only the shared date and director are written.
        page.content.pupil = nullptr;
        page.content.IssueDateText = QStringLiteral("05 июня 2025 года");
        page.content.director = QStringLiteral("Петрова А.Б.");
        FrontComposer front(page.frame, page.content);
        front.DrawFrontPage();
        QStringList written;
        for (const auto &t : page.canvas.texts())
            if (!t.text.isEmpty())
                written << t.text;
        QCOMPARE(written, (QStringList{"05 июня 2025 года", "Петрова А.Б."}));
        // No lines at all, so not even a Z filler.
        QVERIFY(page.canvas.lines().isEmpty());
        QVERIFY(front.warnings().isEmpty());
    }

    void birthdayWarning_data()
    {
        QTest::addColumn<QDate>("birthday");
        QTest::addColumn<bool>("printFIO");
        QTest::addColumn<QString>("birthdayText");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("warned");

        QTest::newRow("valid date") << QDate(2006, 12, 31) << true << "31 декабря 2006 года" << true << false;
        // An invalid date is drawn as 30 December 1899 and warned about once.
        QTest::newRow("no valid date: zero date drawn, one warning")
            << QDate() << true << "30 декабря 1899 года" << true << true;
        // With the name switched off, neither the date nor the warning appears.
        QTest::newRow("name not printed: no date, no warning")
            << QDate() << false << "30 декабря 1899 года" << false << false;
    }

    void birthdayWarning()
    {
        QFETCH(QDate, birthday);
        QFETCH(bool, printFIO);
        QFETCH(QString, birthdayText);
        QFETCH(bool, drawn);
        QFETCH(bool, warned);

        AppendixFixture page;
        setFrontLayout(page.layout);
        page.pupil.FIO = QStringLiteral("Иванов Иван");
        page.pupil.Birthday = birthday;
        page.content.options.FIO = printFIO;
        FrontComposer front(page.frame, page.content);
        front.DrawFrontPage();

        QCOMPARE(page.canvas.findText(birthdayText) != nullptr, drawn);
        QCOMPARE(page.canvas.findText(QStringLiteral("Иванов")) != nullptr, printFIO);
        const QStringList expected = warned ? QStringList{FrontComposer::birthdayWarningText()} : QStringList{};
        QCOMPARE(front.warnings(), expected);

        // A second composition reports afresh, not twice.
        front.DrawFrontPage();
        QCOMPARE(front.warnings(), expected);
        // The warning's lines are separated by carriage returns.
        QCOMPARE(FrontComposer::birthdayWarningText(),
                 QStringLiteral("Внимание!\rДанному выпускнику не назначена корректная дата рождения!\rПроверьте оценочную ведомость."));
    }
};

// Only the recording canvas is used here, so no GUI application is created.
QTEST_GUILESS_MAIN(TestFrontPage)
#include "tst_frontpage.moc"
