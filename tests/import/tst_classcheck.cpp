/*
 * Tests ClassCheck on three graduates who pass every check until one data row spoils them. Each
 * row changes the blank numbers of all three graduates and the birthday and mark of the second. It
 * then runs the check against a fixed issue date and compares the problems found, written as "row
 * field severity". The expected rows put the second graduate at 4 and the third at 5. A separate
 * test checks the text, pupil index and page of a gap problem.
 */
#include "data/ClassCheck.h"

#include <QtTest>

using namespace blankomat;

// The class check's judgements that the command-line sheets do not reach: the 12-point
// scale, the age limits on the day, a gap explained by a graduate without a usable number.
// Each row: the blank numbers, birth dates and first marks of three graduates.

namespace {

// Ages are measured on this day, so the age rows below are traced from it: a birthday of
// 2010-06-20 gives exactly 15 here.
const QDate issueDate(2025, 6, 20);

// The graduates' blank numbers end in 101, 102 and 103 with no gap. All share a birth date and
// have one subject with mark 5. Whatever problem a test finds comes from the field it changed.
GraduateList threeGraduates()
{
    GraduateList list;
    list.SubjectNames = {QStringLiteral("Русский язык")};
    const char *names[] = {"Акимов Андрей", "Борисова Вера", "Волков Глеб"};
    for (int i = 0; i < 3; ++i) {
        TPupil p;
        p.FIO = QString::fromUtf8(names[i]);
        p.RegNum = QString::number(i + 1);
        p.AttNumber = QStringLiteral("7824000000010") + QString::number(i + 1);
        p.Birthday = QDate(2007, 3, 1);
        p.Marks = {QStringLiteral("5")};
        p.SubjCount = 1;
        list.Pupils.append(p);
    }
    return list;
}

} // namespace

class TestClassCheck : public QObject
{
    Q_OBJECT

private slots:
    void judgements_data()
    {
        // Only the second graduate's birthday and mark vary; the numbers column replaces all three
        // blank numbers.
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QDate>("secondBirthday");
        QTest::addColumn<QString>("secondMark");
        QTest::addColumn<bool>("auto12To5");
        QTest::addColumn<QStringList>("expected");  // "row field severity"

        const QStringList numbers = {"78240000000101", "78240000000102", "78240000000103"};
        // Born 2007-03-01, a graduate is 18 on the issue date, well inside the accepted ages.
        const QDate adult(2007, 3, 1);
        QTest::newRow("clean") << numbers << adult << "5" << false << QStringList{};
        // With auto12To5 on, 10 passes while 3 and 13 are errors on the mark; with it off, 1 is an
        // error.
        QTest::newRow("12-point 10 is a five") << numbers << adult << "10" << true << QStringList{};
        QTest::newRow("12-point 3 is unsatisfactory")
            << numbers << adult << "3" << true << QStringList{"4 Отметка: Русский язык ошибка"};
        QTest::newRow("12-point 13 outside") << numbers << adult << "13" << true
                                             << QStringList{"4 Отметка: Русский язык ошибка"};
        QTest::newRow("five-point 1 unsatisfactory") << numbers << adult << "1" << false
                                                     << QStringList{"4 Отметка: Русский язык ошибка"};
        // Age is taken on the issue day itself. Born 2010-06-20 is 15 that day and passes; a day
        // later is still 14 and warns. Born 1999-06-21 is still 25 and passes; a day earlier is 26
        // and warns.
        QTest::newRow("15 on the issue day") << numbers << QDate(2010, 6, 20) << "5" << false << QStringList{};
        QTest::newRow("15 the day after") << numbers << QDate(2010, 6, 21) << "5" << false
                                          << QStringList{"4 Дата рождения предупреждение"};
        QTest::newRow("25 on the eve of 26") << numbers << QDate(1999, 6, 21) << "5" << false << QStringList{};
        QTest::newRow("26 on the issue day") << numbers << QDate(1999, 6, 20) << "5" << false
                                             << QStringList{"4 Дата рождения предупреждение"};
        // A gap at 102 that the middle graduate should fill is an error on that graduate when his
        // number is empty or repeats 101.
        QTest::newRow("gap held by a graduate without a number")
            << QStringList{"78240000000101", "", "78240000000103"} << adult << "5" << false
            << QStringList{"4 Номер аттестата ошибка"};
        QTest::newRow("gap held by a graduate with a taken number")
            << QStringList{"78240000000101", "78240000000101", "78240000000103"} << adult << "5" << false
            << QStringList{"4 Номер аттестата ошибка"};
        // 101, 102, 105 leaves two blanks unused, which is only a warning, attached to the third
        // graduate.
        QTest::newRow("gap of two blanks")
            << QStringList{"78240000000101", "78240000000102", "78240000000105"} << adult << "5" << false
            << QStringList{"5 Номер аттестата предупреждение"};
        // A single number far from its neighbours warns on the graduate holding it: 201 on row 4,
        // 003 on row 5. Two swapped numbers warn on row 4, and a letter O in the digits is an
        // error there.
        QTest::newRow("one number typed too high")
            << QStringList{"78240000000101", "78240000000201", "78240000000103"} << adult << "5" << false
            << QStringList{"4 Номер аттестата предупреждение"};
        QTest::newRow("one number typed too low")
            << QStringList{"78240000000101", "78240000000102", "78240000000003"} << adult << "5" << false
            << QStringList{"5 Номер аттестата предупреждение"};
        QTest::newRow("two blanks swapped")
            << QStringList{"78240000000102", "78240000000101", "78240000000103"} << adult << "5" << false
            << QStringList{"4 Номер аттестата предупреждение"};
        QTest::newRow("letters in the number")
            << QStringList{"78240000000101", "7824000000O102", "78240000000103"} << adult << "5" << false
            << QStringList{"4 Номер аттестата ошибка"};
    }

    // Problems are compared in the order run() returns them, each formatted as row, field name and
    // severity text.
    void judgements()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QDate, secondBirthday);
        QFETCH(QString, secondMark);
        QFETCH(bool, auto12To5);
        QFETCH(QStringList, expected);

        GraduateList list = threeGraduates();
        for (int i = 0; i < 3; ++i)
            list.Pupils[i].AttNumber = numbers[i];
        list.Pupils[1].Birthday = secondBirthday;
        list.Pupils[1].Marks = {secondMark};

        QStringList found;
        for (const ClassProblem &p : ClassCheck(list, issueDate, auto12To5).run())
            found << QStringLiteral("%1 %2 %3").arg(p.row).arg(p.field, ClassProblem::severityText(p.severity));
        QCOMPARE(found, expected);
    }

    // The gap's text names the missing blanks, so that the right ones are written off.
    void gapNamesTheMissingBlanks()
    {
        // With 101, 102, 106 the numbers 103 to 105 are missing. That gives one problem whose text
        // names the range and the count 3, attached to the graduate at index 2 and to the title
        // page.
        GraduateList list = threeGraduates();
        list.Pupils[2].AttNumber = QStringLiteral("78240000000106");
        const QVector<ClassProblem> problems = ClassCheck(list, issueDate, false).run();
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].text.contains(QStringLiteral("78240000000103–78240000000105")), qPrintable(problems[0].text));
        QVERIFY2(problems[0].text.contains(QStringLiteral("бланков: 3")), qPrintable(problems[0].text));
        QCOMPARE(problems[0].pupilIndex, 2);
        QCOMPARE(problems[0].page, pTitul);
    }
};

QTEST_GUILESS_MAIN(TestClassCheck)
#include "tst_classcheck.moc"
