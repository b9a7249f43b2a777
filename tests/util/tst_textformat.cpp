/*
 * Exercises the locale-dependent helpers in TextFormat and the Round function. Each slot sets the
 * process-wide default QLocale before calling a helper, and cleanup puts it back to C so one row's
 * locale cannot leak into the next. Placeholder rows cover %S, %D and %F codes with width and
 * precision, a literal %%, and codes left as written when arguments run out. Number and date rows
 * check that formatting and parsing round-trip in each locale.
 */
#include "util/Rounding.h"
#include "util/TextFormat.h"

#include <QLocale>
#include <QtTest>

using namespace blankomat;

class TestTextFormat : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test run; without it the last locale set would stay the default for the
    // slots that follow.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void placeholders_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("expected");

        QTest::newRow("text and number") << "ru_RU" << "%S: %D" << QVariantList{"Строк", 12} << "Строк: 12";
        QTest::newRow("three digits") << "ru_RU" << "%.3D" << QVariantList{1} << "001";
        QTest::newRow("three digits, wider") << "ru_RU" << "%.3D" << QVariantList{1234} << "1234";
        // %.3D pads to at least three digits, puts the sign before the zeros and never truncates,
        // so -5 becomes -005 and 1234 stays whole.
        QTest::newRow("negative, three digits") << "C" << "%.3D" << QVariantList{-5} << "-005";
        // %4.1F means width 4 with one decimal and the locale's separator: 5.0 gives " 5,0" under
        // ru_RU, while 123.45 needs more than four characters and prints unpadded as "123,5".
        QTest::newRow("one decimal, comma") << "ru_RU" << "%4.1F" << QVariantList{5.0} << " 5,0";
        QTest::newRow("one decimal, point") << "en_US" << "%4.1F" << QVariantList{37.44} << "37.4";
        QTest::newRow("one decimal, wide value") << "ru_RU" << "%4.1F" << QVariantList{123.45} << "123,5";
        QTest::newRow("lower-case letters") << "C" << "%s=%d" << QVariantList{"a", 3} << "a=3";
        QTest::newRow("percent sign") << "C" << "100%% %D" << QVariantList{7} << "100% 7";
        // A shorter argument list leaves the extra placeholders in the output as written.
        QTest::newRow("missing argument kept") << "C" << "%S and %S" << QVariantList{"one"} << "one and %S";
        // An empty third argument replaces its %S with nothing, which leaves "- " right after the
        // second value, and the double quotes in the pattern pass through unchanged.
        QTest::newRow("quotes kept") << "C" << "%S %S %S- Настройки макета: \"%S\""
                                     << QVariantList{"Бланкомат", "3.4.1", "", "По умолчанию"}
                                     << "Бланкомат 3.4.1 - Настройки макета: \"По умолчанию\"";
    }

    void placeholders()
    {
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        QFETCH(QVariantList, args);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(TextFormat::format(pattern, args), expected);
    }

    void numbersAndDates_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shortest");
        QTest::addColumn<QString>("date");

        // Day and month differ in the fixed test date, so the rows show ru_RU and de_DE putting
        // the day first and en_US the month first.
        QTest::newRow("russian") << "ru_RU" << 37.4 << "37,4" << "05.06.2025";
        QTest::newRow("english") << "en_US" << 37.4 << "37.4" << "6/5/25";
        // 120.0 must print as "120", so shortestNumber drops a zero fractional part.
        QTest::newRow("german") << "de_DE" << 120.0 << "120" << "05.06.25";
    }

    void numbersAndDates()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, shortest);
        QFETCH(QString, date);
        QLocale::setDefault(QLocale(locale));

        QCOMPARE(TextFormat::shortestNumber(value), shortest);
        bool ok = false;
        // Parsing the formatted text back must give the original value and set ok, so both
        // directions follow the same default locale.
        QCOMPARE(TextFormat::parseNumber(shortest, &ok), value);
        QVERIFY(ok);

        const QDate june5(2025, 6, 5);
        QCOMPARE(TextFormat::shortDate(june5), date);
        QCOMPARE(TextFormat::parseShortDate(date), june5);
    }

    void pointNumberIsNotReadOnACommaSystem()
    {
        QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
        // ok starts true so the check proves parseNumber itself sets it to false.
        bool ok = true;
        TextFormat::parseNumber(QStringLiteral("37.4"), &ok);
        QVERIFY(!ok);
    }

    void roundHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        // Exact halves go to the nearest even integer for both signs, 2.5 to 2, 3.5 to 4 and -2.5
        // to -2, while other values round to the nearest integer, so 75.59 gives 76 and 0.49 gives
        // 0.
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("-3.5") << -3.5 << -4;
        QTest::newRow("75.59") << 75.59 << 76;
        QTest::newRow("0.49") << 0.49 << 0;
    }

    void roundHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(Round(value), expected);
    }
};

QTEST_GUILESS_MAIN(TestTextFormat)
#include "tst_textformat.moc"
