/*
 * Checks the mark helpers with Qt Test data-driven slots, where each *_data slot fills a table and
 * the slot of the same name fetches one row at a time and compares the helper's result with the
 * expected text or number. Conv12To5 turns a number into the text of another mark. MarkText builds
 * the printed text of a mark from a MarkWords set, a keepText flag and an auto12To5 flag, and
 * MarkValue reads a mark as a whole number. The defaults slot pins the MarkWords defaults, which
 * the empty columns of the markText table stand for.
 */
#include "data/MarkText.h"
#include "data/MarkWords.h"

#include <QtTest>

using namespace blankomat;

class TestMarks : public QObject
{
    Q_OBJECT

private slots:
    // By the table, 1..12 fall into five bands (1; 2–3; 4–6; 7–9; 10–12) that give "1".."5". Any
    // number outside that range, such as 0, 13, -1 or 100, is expected back unchanged as its own
    // digits.
    void conv12To5_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        const QList<QPair<int, QString>> cases = {
            {1, "1"}, {2, "2"}, {3, "2"}, {4, "3"}, {5, "3"}, {6, "3"}, {7, "4"}, {8, "4"},
            {9, "4"}, {10, "5"}, {11, "5"}, {12, "5"}, {0, "0"}, {13, "13"}, {-1, "-1"}, {100, "100"}};
        // addRow's printf-style tag makes the input number the row name, so a failure is reported
        // as, for example, row "13".
        for (const auto &[n, expected] : cases)
            QTest::addRow("%d", n) << n << expected;
    }

    void conv12To5()
    {
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(Conv12To5(n), expected);
    }

    void markText_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<bool>("keepText");
        QTest::addColumn<bool>("auto12To5");
        QTest::addColumn<QStringList>("markNames");  // empty: the defaults
        QTest::addColumn<QString>("alias");           // empty: the default
        QTest::addColumn<QString>("expected");

        // An empty list means "keep the defaults" in markText, so this one name serves every row
        // that uses the stock MarkWords.
        const QStringList defaults;
        // Without translation.
        QTest::newRow("empty") << "" << true << false << defaults << "" << "";
        QTest::newRow("empty, front") << "" << false << false << defaults << "" << "";
        QTest::newRow("5") << "5" << true << false << defaults << "" << "5 (отлично)";
        QTest::newRow("1") << "1" << false << false << defaults << "" << "1 (крит.)";
        QTest::newRow("3") << "3" << true << false << defaults << "" << "3 (удовл.)";
        // A mark with no word keeps its own text when keepText is true and becomes a single space
        // when it is false. The rows for 0, 6, 12, не зачтено and н/а all follow this, while 1..5
        // get their word on either side.
        QTest::newRow("0 back") << "0" << true << false << defaults << "" << "0";
        QTest::newRow("0 front") << "0" << false << false << defaults << "" << " ";
        QTest::newRow("6 back") << "6" << true << false << defaults << "" << "6";
        QTest::newRow("12 back") << "12" << true << false << defaults << "" << "12";
        QTest::newRow("12 front") << "12" << false << false << defaults << "" << " ";
        // Every credited spelling, Зачёт and upper case included, comes out as the alias. The
        // not-credited forms stay exactly as written, or become a space when keepText is false.
        QTest::newRow("зачтено") << "зачтено" << false << false << defaults << "" << "Зачтено";
        QTest::newRow("Зачёт") << "Зачёт" << true << false << defaults << "" << "Зачтено";
        QTest::newRow("не зачтено") << "не зачтено" << true << false << defaults << "" << "не зачтено";
        QTest::newRow("не зачтено on the front") << "не зачтено" << false << false << defaults << "" << " ";
        QTest::newRow("Незачёт") << "Незачёт" << true << false << defaults << "" << "Незачёт";
        QTest::newRow("НЕ ЗАЧТЕНО") << "НЕ ЗАЧТЕНО" << true << false << defaults << "" << "НЕ ЗАЧТЕНО";
        QTest::newRow("ЗАЧТЕНО upper case") << "ЗАЧТЕНО" << true << false << defaults << "" << "Зачтено";
        // A set alias replaces the default credited word.
        QTest::newRow("own alias") << "зачтено" << true << false << defaults << "зачт." << "зачт.";
        QTest::newRow("н/а back") << "н/а" << true << false << defaults << "" << "н/а";
        QTest::newRow("н/а front") << "н/а" << false << false << defaults << "" << " ";
        // With translation every mark 1..12 is translated, 1..5 included.
        QTest::newRow("12 translated") << "12" << true << true << defaults << "" << "5 (отлично)";
        QTest::newRow("10 translated") << "10" << false << true << defaults << "" << "5 (отлично)";
        QTest::newRow("7 translated") << "7" << true << true << defaults << "" << "4 (хорошо)";
        QTest::newRow("4 translated") << "4" << true << true << defaults << "" << "3 (удовл.)";
        // With auto12To5 set, 5 is read as a twelve-point mark, so Conv12To5 gives "3" and the
        // text is 3 (удовл.), not 5 (отлично) as in the untranslated row.
        QTest::newRow("5 translated") << "5" << true << true << defaults << "" << "3 (удовл.)";
        QTest::newRow("3 translated") << "3" << true << true << defaults << "" << "2 (неуд.)";
        QTest::newRow("1 translated") << "1" << true << true << defaults << "" << "1 (крит.)";
        QTest::newRow("13 translated back") << "13" << true << true << defaults << "" << "13";
        QTest::newRow("0 translated front") << "0" << false << true << defaults << "" << " ";
        QTest::newRow("зачтено translated") << "зачтено" << false << true << defaults << "" << "Зачтено";
        // Edited words.
        const QStringList edited = MarkWords::markNamesFromWords("крит.", "неуд.", "удовл.", "хор.", "отл.");
        QTest::newRow("edited word") << "5" << true << false << edited << "" << "5 (отл.)";
        QTest::newRow("edited word, translated") << "9" << true << true << edited << "" << "4 (хор.)";
        // An empty fifth word still leaves a "5=" entry, so the mark gets empty brackets rather
        // than standing alone.
        const QStringList emptied = MarkWords::markNamesFromWords("крит.", "неуд.", "удовл.", "хорошо", "");
        QTest::newRow("emptied word") << "5" << true << false << emptied << "" << "5 ()";
        // A list without any entry for the mark also gives empty brackets.
        QTest::newRow("no entry for the mark") << "4" << true << false << QStringList{"5=отлично"} << ""
                                               << "4 ()";
        // Entries are read as "mark=word". When two entries share a mark the first one wins, and
        // the word is everything after the first equals sign, so "5=a=b" gives a=b.
        QTest::newRow("first entry wins") << "5" << true << false << QStringList{"5=отл.", "5=отлично"} << ""
                                          << "5 (отл.)";
        QTest::newRow("word with =") << "5" << true << false << QStringList{"5=a=b"} << "" << "5 (a=b)";
    }

    // Only non-empty columns override the MarkWords defaults; this is why the defaults slot checks
    // those defaults separately.
    void markText()
    {
        QFETCH(QString, mark);
        QFETCH(bool, keepText);
        QFETCH(bool, auto12To5);
        QFETCH(QStringList, markNames);
        QFETCH(QString, alias);
        QFETCH(QString, expected);
        MarkWords words;
        if (!markNames.isEmpty())
            words.MarkNames = markNames;
        if (!alias.isEmpty())
            words.sCreditedAlias = alias;
        QCOMPARE(MarkText(mark, keepText, words, auto12To5), expected);
    }

    // markNamesFromWords numbers its five words 1 to 5 as "n=word" entries, so passing the default
    // words rebuilds the default list exactly.
    void defaults()
    {
        const MarkWords words;
        QCOMPARE(words.MarkNames, QStringList({"1=крит.", "2=неуд.", "3=удовл.", "4=хорошо", "5=отлично"}));
        QCOMPARE(words.sCreditedAlias, QStringLiteral("Зачтено"));
        QCOMPARE(MarkWords::markNamesFromWords("крит.", "неуд.", "удовл.", "хорошо", "отлично"), words.MarkNames);
    }

    // Only plain whole numbers are read. A word, a decimal with a comma or an empty string all
    // give -1.
    void markValue_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("expected");
        QTest::newRow("digit") << "5" << 5;
        QTest::newRow("12") << "12" << 12;
        QTest::newRow("word") << "зачтено" << -1;
        QTest::newRow("fraction") << "4,5" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void markValue()
    {
        QFETCH(QString, mark);
        QFETCH(int, expected);
        QCOMPARE(MarkValue(mark), expected);
    }
};

QTEST_GUILESS_MAIN(TestMarks)
#include "tst_marks.moc"
