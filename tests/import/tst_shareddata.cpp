/*
 * Checks shared data helpers: the issue-date text built from a date and a month-name list, the
 * dotted date text, the built-in region list and the parser for region resource text. Each data
 * slot feeds rows to the test slot of the same name.
 */
#include "data/MonthNames.h"
#include "data/RegionList.h"

#include <QtTest>

using namespace blankomat;

class TestSharedData : public QObject
{
    Q_OBJECT

private slots:
    // The day is always two digits, and the month is taken from the default name list. An invalid
    // QDate gives an empty string.
    void issueDateText_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("june") << QDate(2025, 6, 5) << "05 июня 2025 года";
        QTest::newRow("january") << QDate(2024, 1, 31) << "31 января 2024 года";
        QTest::newRow("december") << QDate(2026, 12, 1) << "01 декабря 2026 года";
        QTest::newRow("leap day") << QDate(2028, 2, 29) << "29 февраля 2028 года";
        QTest::newRow("no date") << QDate() << "";
    }

    void issueDateText()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(IssueDateText(date, defaultMonthNames()), expected);
    }

    // Thirteen entries let a month number index the list directly: entry 0 is a blank placeholder
    // and entry 5 is the name for May.
    void monthNamesIndexByMonthNumber()
    {
        const QStringList names = defaultMonthNames();
        QCOMPARE(names.size(), 13);
        QCOMPARE(names.first(), QStringLiteral(" "));
        QCOMPARE(names[5], QStringLiteral("мая"));
        QCOMPARE(FsDateText(QDate(2025, 6, 5)), QStringLiteral("05.06.2025"));
    }

    // The indexes pin the list order, which is not sorted by code: code 082 sits at index 21 and
    // 162 at index 22.
    void builtInRegions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 0 << "001" << "Республика Адыгея (Адыгея)";
        QTest::newRow("Crimea after Chuvashia") << 21 << "082" << "Республика Крым";
        QTest::newRow("Donetsk") << 22 << "162" << "Донецкая Народная Республика";
        QTest::newRow("Kherson") << 80 << "165" << "Херсонская область";
        QTest::newRow("last") << 96 << "161" << "федеральная территория \"Сириус\"";
    }

    void builtInRegions()
    {
        QFETCH(int, index);
        QFETCH(QString, code);
        QFETCH(QString, name);
        const QVector<Region> &regions = RegionList::builtIn();
        QCOMPARE(regions.size(), 97);
        // codeText pads the code to three digits, so code 1 gives "001".
        QCOMPARE(regions[index].codeText(), code);
        QCOMPARE(regions[index].name, name);
        // The list shows "name (code)"; the name comes back without the six-character suffix.
        QCOMPARE(RegionList::nameFromDisplayText(regions[index].displayText()), name);
    }

    // Any repeated code would make the set smaller than the list.
    void regionCodesAreUnique()
    {
        QSet<int> codes;
        for (const Region &region : RegionList::builtIn())
            codes.insert(region.code);
        QCOMPARE(codes.size(), RegionList::builtIn().size());
    }

    // Lines are name=code separated by CRLF. A trailing break adds no entry, while a code that is
    // not a number, or a line without '=', makes parse throw std::runtime_error.
    void regionResourceLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("fails");
        QTest::newRow("crlf, no final break") << "А=001\r\nБ=002" << 2 << false;
        QTest::newRow("final break") << "А=001\r\n" << 1 << false;
        QTest::newRow("code not a number") << "А=001\r\nБ=x2" << 0 << true;
        QTest::newRow("no equals sign") << "Без кода" << 0 << true;
    }

    void regionResourceLines()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(bool, fails);
        // Failing rows are checked only for the exception; their count column is not read.
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, RegionList::parse(text));
            return;
        }
        QCOMPARE(RegionList::parse(text).size(), count);
    }
};

QTEST_GUILESS_MAIN(TestSharedData)
#include "tst_shareddata.moc"
