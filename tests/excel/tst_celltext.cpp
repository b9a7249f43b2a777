/*
 * Data-driven Qt tests for two things: CellText's conversions between cell values and display
 * text, and CellAddress's column shift in formulas. Every expected text assumes the Russian
 * default locale, set once in initTestCase. Each check pairs a _data slot, which adds typed
 * columns and named rows, with a slot that fetches one row through QFETCH and compares a single
 * call's result. The expected texts use the locale's comma decimal separator and day-first dates.
 */
#include "excel/CellAddress.h"
#include "excel/CellText.h"

#include <QLocale>
#include <QtTest>

using namespace blankomat;
using CellText::NumberKind;

// The enum must be a registered metatype before QTest::addColumn and QFETCH can carry it in a data
// column.
Q_DECLARE_METATYPE(CellText::NumberKind)

class TestCellText : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this slot before every other slot, so all expected texts below assume the
    // Russian default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // Which number formats show dates: only format letters count, not quoted text or tags.
    void formatCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<NumberKind>("kind");
        QTest::newRow("general") << "General" << NumberKind::Plain;
        QTest::newRow("text") << "@" << NumberKind::Plain;
        QTest::newRow("fixed") << "0.00" << NumberKind::Plain;
        QTest::newRow("scientific") << "0.00E+00" << NumberKind::Plain;
        // Letters inside double quotes are literal text, so this code stays a plain number.
        QTest::newRow("quoted letters") << "0.0\" мм\"" << NumberKind::Plain;
        QTest::newRow("colour tag") << "[Red]0.00;[Blue]-0.00" << NumberKind::Plain;
        // A backslash makes the next character literal, so this d is no day code.
        QTest::newRow("escaped d") << "0\\d" << NumberKind::Plain;
        QTest::newRow("day month year") << "DD.MM.YYYY" << NumberKind::Date;
        // The bracketed tag is skipped and the quoted suffix is literal; the d, mmmm and yyyy
        // outside them make this a date.
        QTest::newRow("locale tag and long month") << "[$-419]d\\ mmmm\\ yyyy\" г.\"" << NumberKind::Date;
        QTest::newRow("month and year") << "mmm yy" << NumberKind::Date;
        QTest::newRow("hours and minutes") << "h:mm" << NumberKind::Time;
        // mm next to ss counts as minutes, so this is a time, not a month.
        QTest::newRow("minutes and seconds") << "mm:ss" << NumberKind::Time;
        QTest::newRow("elapsed hours") << "[h]:mm" << NumberKind::Time;
        QTest::newRow("date and time") << "dd.mm.yyyy hh:mm" << NumberKind::DateTime;
    }
    void formatCodes()
    {
        QFETCH(QString, code);
        QFETCH(NumberKind, kind);
        QCOMPARE(CellText::classifyFormatCode(code), kind);
    }

    void serials_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<bool>("epoch1904");
        QTest::addColumn<QString>("text");
        QTest::newRow("2007-03-05") << 39146.0 << false << "05.03.2007";
        QTest::newRow("first day") << 1.0 << false << "01.01.1900";
        // Serial 60 is the phantom 29 February 1900, so 59 and 61 must land on the real days on
        // either side of it.
        QTest::newRow("before the phantom 29 February") << 59.0 << false << "28.02.1900";
        QTest::newRow("after the phantom 29 February") << 61.0 << false << "01.03.1900";
        // In the 1904 epoch the same date has a serial 1462 lower: 39146 - 37684 = 1462.
        QTest::newRow("1904 epoch") << 37684.0 << true << "05.03.2007";
    }
    void serials()
    {
        QFETCH(double, serial);
        QFETCH(bool, epoch1904);
        QFETCH(QString, text);
        QCOMPARE(CellText::serial(serial, NumberKind::Date, epoch1904), text);
        // Only the 1900 epoch is round-tripped, since dateToSerial gets a date alone; for 59 and
        // 61 this checks that the phantom day is skipped both ways.
        if (!epoch1904)
            QCOMPARE(CellText::dateToSerial(CellText::serialToDateTime(serial, false).date()), serial);
    }

    // A column inserted before F moves every same-sheet reference at or right of F.
    void formulaShift_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("shifted");
        QTest::newRow("left of F stays") << "A1+E3" << "A1+E3";
        // Absolute references move like relative ones: F3 and $G$4 both step one column right.
        QTest::newRow("relative and absolute") << "F3*$G$4" << "G3*$H$4";
        QTest::newRow("range across F") << "SUM(E3:G3)" << "SUM(E3:H3)";
        QTest::newRow("whole columns") << "COUNTA(F:F)" << "COUNTA(G:G)";
        QTest::newRow("whole rows stay") << "SUM(3:3)" << "SUM(3:3)";
        QTest::newRow("string literal untouched") << "\"F3\"&F3" << "\"F3\"&G3";
        // LOG10 has the shape of a cell address, yet here it names a function, so it stays while
        // its argument shifts.
        QTest::newRow("function names are no references") << "LOG10(F1)" << "LOG10(G1)";
        // A sheet name equal to the last argument of shiftFormulaColumns counts as this sheet, so
        // its qualified range shifts.
        QTest::newRow("this sheet qualified") << "'Книга'!$F$3:$H$40" << "'Книга'!$G$3:$I$40";
        QTest::newRow("other sheet untouched") << "'Другой'!F3+Other!G1" << "'Другой'!F3+Other!G1";
        QTest::newRow("names untouched") << "Итоги*TRUE" << "Итоги*TRUE";
    }
    void formulaShift()
    {
        QFETCH(QString, formula);
        QFETCH(QString, shifted);
        QCOMPARE(CellAddress::shiftFormulaColumns(formula, 6, 1, QStringLiteral("Книга")), shifted);
    }

    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("eleven digits") << 12345678901.0 << "12345678901";
        QTest::newRow("fraction") << 3.5 << "3,5";
        QTest::newRow("fifteen digits") << 2.0 / 3.0 << "0,666666666666667";
        // As a double, 0.1 + 0.2 is 0.30000000000000004; rounding to fifteen significant digits
        // leaves 0,3.
        QTest::newRow("binary noise") << 0.1 + 0.2 << "0,3";
        QTest::newRow("negative") << -4.0 << "-4";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(CellText::number(value), text);
    }

    // OpenDocument times are ISO durations; counts beyond any real time are shown as written
    // (the sum of hours would overflow) instead of as a wrong time.
    void durations_data()
    {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("text");
        QTest::newRow("time of day") << "PT12H30M00S" << "12:30";
        QTest::newRow("with seconds") << "PT08H05M07S" << "08:05:07";
        // One day counts as 24 hours, so 24 + 2 gives 26:15.
        QTest::newRow("days as hours") << "P1DT2H15M" << "26:15";
        QTest::newRow("largest day count shown") << "P100000DT0H" << "2400000:00";
        // 89478486 days are 2147483664 hours, past the largest 32-bit int 2147483647, so the text
        // stays as written.
        QTest::newRow("89 million days") << "P89478486DT0H" << "P89478486DT0H";
        QTest::newRow("digits beyond 64 bits") << "P99999999999999999999999DT0H" << "P99999999999999999999999DT0H";
        QTest::newRow("hours beyond 32 bits") << "PT2147483648H" << "PT2147483648H";
        // Minutes beyond 59 are not folded into hours; the text comes back unchanged.
        QTest::newRow("90 minutes") << "PT90M" << "PT90M";
        QTest::newRow("not a duration") << "T12" << "T12";
    }
    void durations()
    {
        QFETCH(QString, iso);
        QFETCH(QString, text);
        QCOMPARE(CellText::isoDuration(iso), text);
    }
};

QTEST_GUILESS_MAIN(TestCellText)
#include "tst_celltext.moc"
