/*
 * Runs table-driven checks of CheckAttNumbers, CheckSnils and SnilsControlNumber. Each `_data`
 * slot fills a row table, and its matching slot reads the columns back with QFETCH and compares
 * the function's result exactly. CheckAttNumbers is judged by the single warning text it returns,
 * where an empty string means no warning. CheckSnils is judged both by the warnings it returns and
 * by the SNILS it leaves in each record. The two warning texts below are copied character for
 * character, including the `\r` breaks.
 */
#include "data/GraduateChecks.h"

#include <QtTest>

using namespace blankomat;

namespace {

const QString emptyNumbers = QStringLiteral(
    "Обратите внимание!\rЕсть незаполненные номера аттестатов!\r\rДля создания QR-кода необходимо наличие номера аттестата");
const QString notIncreasing = QStringLiteral("Обратите внимание!\rНомера аттестатов расположены НЕ по возрастанию!");

// Makes one pupil per string, in the given order, with a placeholder FIO. Only AttNumber varies,
// because the check looks at nothing else and depends on the order.
QVector<TPupil> withNumbers(const QStringList &numbers)
{
    QVector<TPupil> pupils;
    for (const QString &n : numbers) {
        TPupil p;
        p.FIO = QStringLiteral("Выпускник");
        p.AttNumber = n;
        pupils.append(p);
    }
    return pupils;
}

} // namespace

class TestGraduateChecks : public QObject
{
    Q_OBJECT

private slots:
    void attNumbers_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<bool>("emptyWarning");
        QTest::addColumn<bool>("increaseWarning");
        QTest::addColumn<QString>("expected");

        QTest::newRow("increasing") << QStringList{"101", "102", "103"} << true << true << "";
        // Both numbers are above 2,147,483,647, so they must be compared as values wider than 32
        // bits for this row to pass.
        QTest::newRow("14-digit blank numbers")
            << QStringList{"78240000000101", "78240000000102"} << true << true << "";
        QTest::newRow("equal numbers") << QStringList{"101", "102", "102"} << true << true << notIncreasing;
        QTest::newRow("decreasing") << QStringList{"102", "101"} << true << true << notIncreasing;
        // With the empty-number warning off, the blank is read as 0. Since 0 is below 102, the
        // increase check fires instead.
        QTest::newRow("empty counts as 0") << QStringList{"101", "102", ""} << false << true << notIncreasing;
        // When both options are on, a blank number gives the empty-number text rather than the
        // increase text.
        QTest::newRow("empty, both options") << QStringList{"101", "102", ""} << true << true << emptyNumbers;
        // The list falls from 5 to 1, but the increase option is off, so only the blank is
        // reported.
        QTest::newRow("empty, empty option only") << QStringList{"", "5", "1"} << true << false << emptyNumbers;
        // The fall from 102 to 101 comes before the blank in list order, so the increase text is
        // returned alone.
        QTest::newRow("first trigger wins") << QStringList{"102", "101", ""} << true << true << notIncreasing;
        QTest::newRow("not a whole number") << QStringList{"101", "A-102"} << true << true << notIncreasing;
        // The list rises from 0 to 1 yet still warns, so a number must be positive to count as in
        // order. A lone negative number (the next row) warns even without a neighbour.
        QTest::newRow("zero") << QStringList{"0", "1"} << true << true << notIncreasing;
        QTest::newRow("negative") << QStringList{"-5"} << true << true << notIncreasing;
        QTest::newRow("options off") << QStringList{"", "5", "1"} << false << false << "";
        // An empty list yields no text, whatever the options.
        QTest::newRow("no graduates") << QStringList{} << true << true << "";
    }

    void attNumbers()
    {
        QFETCH(QStringList, numbers);
        QFETCH(bool, emptyWarning);
        QFETCH(bool, increaseWarning);
        QFETCH(QString, expected);
        QCOMPARE(CheckAttNumbers(withNumbers(numbers), emptyWarning, increaseWarning), expected);
    }

    void snils_data()
    {
        QTest::addColumn<QString>("snils");
        QTest::addColumn<QString>("after");     // the record's SNILS after the check
        QTest::addColumn<QString>("warning");   // "", "wrong" or "checksum"

        QTest::newRow("empty") << "" << "" << "";
        // The weights 9 down to 1 over 112233445 give 9+8+14+12+15+12+12+8+5 = 95, which matches
        // the trailing 95.
        QTest::newRow("well formed, sum 95") << "112-233-445 95" << "112-233-445 95" << "";
        // Eleven bare digits are rewritten in place into the printed form XXX-XXX-XXX YY.
        QTest::newRow("digits only") << "11223344595" << "112-233-445 95" << "";
        QTest::newRow("blanks for hyphens") << "112 233 445 95" << "112-233-445 95" << "";
        // Only the digits are kept, so surrounding words and odd grouping disappear.
        QTest::newRow("words around") << "СНИЛС: 112-233-44595" << "112-233-445 95" << "";
        // Any blank between the groups gives way to the one printed form.
        QTest::newRow("tab before the control") << "112-233-445\t95" << "112-233-445 95" << "";
        QTest::newRow("no-break space before the control") << "112-233-445\u00a095" << "112-233-445 95" << "";
        QTest::newRow("blanks inside a group") << "112 - 233 - 445  95" << "112-233-445 95" << "";
        QTest::newRow("tabs for hyphens") << "112\t233\t445\t95" << "112-233-445 95" << "";
        QTest::newRow("leading and trailing blanks") << "  112-233-445 95 " << "112-233-445 95" << "";
        QTest::newRow("trailing line break") << "112-233-445 95\n" << "112-233-445 95" << "";
        // The record is reformatted first and then flagged. The weighted sum is 165, its control
        // is 64, and 01 does not match.
        QTest::newRow("12345678901") << "12345678901" << "123-456-789 01" << "checksum";
        QTest::newRow("wrong control") << "112-233-445 96" << "112-233-445 96" << "checksum";
        // With fewer or more than eleven digits, the value is left untouched and the "wrong" text
        // is given.
        QTest::newRow("too short") << "123-45" << "123-45" << "wrong";
        QTest::newRow("ten digits") << "1122334459" << "1122334459" << "wrong";
        QTest::newRow("twelve digits") << "112-233-445 955" << "112-233-445 955" << "wrong";
        // A sum of exactly 100 or 101 has control 00. A larger sum is taken mod 101 with 100 again
        // becoming 00, so 201 gives 00 and 102 gives 01.
        QTest::newRow("sum 100 needs 00") << "100-356-355 00" << "100-356-355 00" << "";
        QTest::newRow("sum 100, digits only") << "10035635500" << "100-356-355 00" << "";
        QTest::newRow("sum 101 needs 00") << "100-079-190 00" << "100-079-190 00" << "";
        QTest::newRow("sum 101 with 01") << "100-079-190 01" << "100-079-190 01" << "checksum";
        QTest::newRow("sum 201 needs 00") << "106-897-449 00" << "106-897-449 00" << "";
        QTest::newRow("sum 102 needs 01") << "100-166-299 01" << "100-166-299 01" << "";
    }

    void snils()
    {
        QFETCH(QString, snils);
        QFETCH(QString, after);
        QFETCH(QString, warning);

        QVector<TPupil> pupils(1);
        pupils[0].FIO = QStringLiteral("Иванов Иван Иванович");
        pupils[0].SNILS = snils;
        // CheckSnils takes the vector by reference and rewrites SNILS in place, which is why
        // `after` is read back from the record.
        const QStringList warnings = CheckSnils(pupils);
        QCOMPARE(pupils[0].SNILS, after);
        QStringList expected;
        // Both message forms end with the value as it stands after the check, so a reformatted
        // number appears in its printed form. Any other value of `warning` expects no message at
        // all.
        if (warning == "wrong")
            expected << QStringLiteral("Обратите внимание!\rУ выпускника Иванов Иван Иванович,\rневерный СНИЛС: ") + after;
        else if (warning == "checksum")
            expected << QStringLiteral("Обратите внимание!\rУ выпускника Иванов Иван Иванович,\r"
                                       "похоже, неверное значение СНИЛС: ") + after;
        QCOMPARE(warnings, expected);
    }

    // One warning per graduate at most, in list order; good numbers leave no trace.
    void snilsOverAList()
    {
        QVector<TPupil> pupils(4);
        const QStringList names = {"Первый", "Второй", "Третий", "Четвёртый"};
        // The cases are: too short (wrong), valid and reformatted (silent), empty (silent), and a
        // checksum failure.
        const QStringList numbers = {"123-45", "11223344595", "", "12345678901"};
        for (int i = 0; i < 4; ++i) {
            pupils[i].FIO = names[i];
            pupils[i].SNILS = numbers[i];
        }
        const QStringList warnings = CheckSnils(pupils);
        QCOMPARE(warnings.size(), 2);
        QVERIFY(warnings[0].contains("Первый,\rневерный СНИЛС: 123-45"));
        QVERIFY(warnings[1].contains("Четвёртый,\rпохоже, неверное значение СНИЛС: 123-456-789 01"));
        QCOMPARE(pupils[1].SNILS, QStringLiteral("112-233-445 95"));
        QCOMPARE(pupils[3].SNILS, QStringLiteral("123-456-789 01"));
        // A second run changes nothing more.
        const QVector<TPupil> once = pupils;
        // The second run must return identical warnings. Comparing whole records also needs
        // equality on TPupil.
        QCOMPARE(CheckSnils(pupils), warnings);
        QCOMPARE(pupils, once);
    }

    void controlNumber_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("expected");
        QTest::newRow("95") << "112233445" << 95;
        QTest::newRow("100 is 0") << "100356355" << 0;
        QTest::newRow("101 is 0") << "100079190" << 0;
        QTest::newRow("201 is 0") << "106897449" << 0;
        // 102 mod 101 gives 1.
        QTest::newRow("102 is 1") << "100166299" << 1;
        // 123456789 weighs to 9+16+21+24+25+24+21+16+9 = 165, and 165 mod 101 = 64.
        QTest::newRow("165 is 64") << "123456789" << 64;
    }

    void controlNumber()
    {
        QFETCH(QString, digits);
        QFETCH(int, expected);
        QCOMPARE(SnilsControlNumber(digits), expected);
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestGraduateChecks)
#include "tst_graduatechecks.moc"
