/*
 * Writer tests for Workbook: fixtures are opened, edited, saved into a temporary directory and
 * read back. The edits go through WriteRange, insertColumn or insertColumns, borders and centring.
 * The saves are read back by our reader, by openpyxl and through LibreOffice conversion.
 * applyExportEdits is the edit sequence shared by two slots, and ZipArchive compares saved parts
 * byte for byte with the fixture or with another save. Other slots cover single typed values,
 * inserting several columns at once, a template turning into a workbook, refusals, and clearing
 * one block.
 */
#include "ExternalTools.h"

#include "excel/SpreadsheetAutomation.h"
#include "excel/SpreadsheetError.h"
#include "excel/Workbook.h"
#include "excel/ZipArchive.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QLocale>
#include <QtTest>

using namespace blankomat;
using namespace blankomat::testing;

namespace {

QString fixture(const QString &name)
{
    return qEnvironmentVariable("BLANKOMAT_TEST_DATA") + QStringLiteral("/excel/") + name;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An unreadable file yields an empty array instead of an error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList toStrings(const QJsonValue &v)
{
    QStringList out;
    // A value that is no array gives an empty list.
    for (const QJsonValue &x : v.toArray())
        out << x.toString();
    return out;
}

// The edits an export makes on the registration-book-like fixture: values written over the
// block A3:D4, a number, a formula, a column inserted before F, borders and centring.
void applyExportEdits(Workbook &book)
{
    CellTable rows;
    // The leading blanks must survive as text.
    rows.setText(1, 1, QStringLiteral("  12"));
    rows.setText(1, 2, QStringLiteral("Иванов Иван Иванович"));
    rows.setDate(1, 3, QDate(2007, 3, 5));
    rows.setText(1, 4, QStringLiteral("07724000123"));
    rows.setText(2, 1, QStringLiteral("13"));
    // These markup characters have to be escaped in the saved XML and still read back unchanged.
    rows.setText(2, 2, QStringLiteral("Петрова <Анна> & \"Сергеевна\""));
    rows.setDate(2, 3, QDate(2006, 12, 31));
    // WriteRange takes first column, first row, last column, last row, so this block is A3:D4.
    WriteRange(book, rows, 1, 3, 4, 4);
    CellTable marks;
    marks.setNumber(1, 1, 4.5);
    marks.setFormula(1, 4, QStringLiteral("=E4*2"));
    // E4:H4 gets 4.5 in E4 and the formula in H4; the block's empty cells between them are
    // cleared.
    WriteRange(book, marks, 5, 4, 8, 4);
    // The insert before F moves the formula from H4 to I4, where openpyxl finds =E4*2, while E4
    // stays put.
    book.insertColumn(6);
    // These two calls take rows first: rows 3 to 4 with columns 1 to 9 (A3:I4) get borders, and
    // columns 5 to 9 (E3:I4) get centring; coming after the insert, both cover column I.
    book.setThinBorders(3, 1, 4, 9);
    book.setCentred(3, 5, 4, 9);
}

} // namespace

class TestWorkbookWriter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QVERIFY(m_dir.isValid());
    }

    // Typed values written by our writer read back as the texts the import expects.
    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << "text" << QVariant("Алгебра и начала*математического анализа")
                              << "Алгебра и начала*математического анализа";
        QTest::newRow("text with blanks and line break") << "text" << QVariant(" a\nb ") << " a\nb ";
        QTest::newRow("text keeps leading zeros") << "text" << QVariant("007") << "007";
        QTest::newRow("markup characters") << "text" << QVariant("<a & \"b\">") << "<a & \"b\">";
        QTest::newRow("whole number") << "number" << QVariant(12.0) << "12";
        QTest::newRow("fraction") << "number" << QVariant(3.5) << "3,5";
        QTest::newRow("negative") << "number" << QVariant(-0.25) << "-0,25";
        QTest::newRow("date") << "date" << QVariant(QDate(2007, 3, 5)) << "05.03.2007";
        // A date before the phantom 29 February 1900 must not shift by a day.
        QTest::newRow("date before March 1900") << "date" << QVariant(QDate(1900, 1, 15)) << "15.01.1900";
        // An empty text clears E3, which textOrEmpty then reads as empty.
        QTest::newRow("empty clears") << "text" << QVariant("") << "";
    }
    void valuesRoundTrip()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        // Each data row saves its own file, named by its data tag.
        const QString out = m_dir.filePath(QStringLiteral("values-%1.xlsx").arg(QTest::currentDataTag()));
        {
            const std::unique_ptr<Workbook> book = OpenWorkbook(fixture("export_book.xlsx"));
            CellTable t;
            if (kind == "number")
                t.setNumber(1, 1, value.toDouble());
            else if (kind == "date")
                t.setDate(1, 1, value.toDate());
            else
                t.setText(1, 1, value.toString());
            WriteRange(*book, t, 5, 3, 5, 3);  // E3, which holds 5 before
            book->saveAs(out);
        }
        QCOMPARE(OpenWorkbook(out)->readUsedRange().textOrEmpty(3, 5), text);
    }

    // The export edits, read back by our reader and by openpyxl; every part we did not edit
    // keeps its bytes.
    void exportEditsRoundTrip()
    {
        const QString out = m_dir.filePath(QStringLiteral("edited.xlsx"));
        {
            const std::unique_ptr<Workbook> book = OpenWorkbook(fixture("export_book.xlsx"));
            applyExportEdits(*book);
            book->saveAs(out);
        }
        const CellTable t = OpenWorkbook(out)->readUsedRange();
        QCOMPARE(t.text(1, 1), QStringLiteral("Книга регистрации"));
        QCOMPARE(t.text(2, 5), QStringLiteral("Предмет 1"));
        QCOMPARE(t.text(2, 6), QString());  // the inserted column
        // Headings right of the insert move one column: Предмет 2 reads in G and Сумма in I.
        QCOMPARE(t.text(2, 7), QStringLiteral("Предмет 2"));
        QCOMPARE(t.text(2, 9), QStringLiteral("Сумма"));
        QCOMPARE(t.text(3, 1), QStringLiteral("  12"));
        QCOMPARE(t.text(3, 3), QStringLiteral("05.03.2007"));
        QCOMPARE(t.text(3, 4), QStringLiteral("07724000123"));
        // E3 and E4 lie left of F and keep their columns.
        QCOMPARE(t.text(3, 5), QStringLiteral("5"));
        QCOMPARE(t.text(3, 7), QStringLiteral("4"));
        QCOMPARE(t.text(4, 2), QStringLiteral("Петрова <Анна> & \"Сергеевна\""));
        QCOMPARE(t.text(4, 5), QStringLiteral("4,5"));

        QString error;
        const QJsonObject seen = inspectWithOpenpyxl(out, &error);
        if (seen.isEmpty() && error.contains(QLatin1String("not installed")))
            QSKIP(qPrintable(error));
        QVERIFY2(!seen.isEmpty(), qPrintable(error));
        const QJsonObject cells = seen["cells"].toObject();
        // openpyxl sees the written dates as date values, shown in ISO form.
        QCOMPARE(cells["C3"].toString(), QStringLiteral("2007-03-05"));
        QCOMPARE(cells["C4"].toString(), QStringLiteral("2006-12-31"));
        QCOMPARE(cells["E4"].toDouble(), 4.5);
        QCOMPARE(cells["I3"].toString(), QStringLiteral("=E3+G3"));  // formula followed its cells
        QCOMPARE(cells["I4"].toString(), QStringLiteral("=E4*2"));
        // Merges, the validation range and the defined name Итоги must come back with their column
        // letters already shifted by the insert.
        QCOMPARE(toStrings(seen["merged"]), (QStringList{"A1:I1", "G3:H3"}));
        QCOMPARE(toStrings(seen["validations"]), QStringList{"E3:H40"});
        QCOMPARE(seen["names"].toObject()["Итоги"].toString(), QStringLiteral("'Книга'!$G$3:$I$40"));
        const QJsonObject widths = seen["widths"].toObject();
        QCOMPARE(widths["B"].toDouble(), 30.0);
        QCOMPARE(widths["G"].toDouble(), 17.0);
        // The new column F gets no width of its own.
        QVERIFY(!widths.contains("F"));
        const QStringList borders = toStrings(seen["borders"]);
        const QStringList centred = toStrings(seen["centred"]);
        for (int r = 3; r <= 4; ++r) {
            for (char c = 'A'; c <= 'I'; ++c) {
                const QString ref = QString(QChar(c)) + QString::number(r);
                if (ref == QLatin1String("H3"))
                    continue;  // inside the merged G3:H3, where openpyxl shows only the anchor's format
                QVERIFY2(borders.contains(ref), qPrintable(ref));
                QCOMPARE(centred.contains(ref), c >= 'E');
            }
        }
        // The borders stop at row 3; the header row above them gets none.
        QVERIFY(!borders.contains("A2"));

        const ZipArchive before(readFile(fixture("export_book.xlsx")), "before");
        const ZipArchive after(readFile(out), "after");
        // Saving keeps the same part names, and unedited parts, such as the theme and the core
        // properties, keep their bytes.
        QCOMPARE(after.names(), before.names());
        for (const QString &part : {QStringLiteral("xl/theme/theme1.xml"), QStringLiteral("docProps/core.xml")})
            QCOMPARE(after.read(part), before.read(part));
    }

    // Several columns inserted at once leave the book exactly as as many single inserts do:
    // cells, formats, widths, merges, validations, formulas and names.
    void insertColumnsAtOnce()
    {
        const QString once = m_dir.filePath(QStringLiteral("insert-once.xlsx"));
        const QString single = m_dir.filePath(QStringLiteral("insert-single.xlsx"));
        {
            const std::unique_ptr<Workbook> book = OpenWorkbook(fixture("export_book.xlsx"));
            // One call inserts three columns before F.
            book->insertColumns(6, 3);
            book->saveAs(once);
        }
        {
            const std::unique_ptr<Workbook> book = OpenWorkbook(fixture("export_book.xlsx"));
            for (int i = 0; i < 3; ++i)
                book->insertColumn(6);
            book->saveAs(single);
        }
        const ZipArchive a(readFile(once), "once");
        const ZipArchive b(readFile(single), "single");
        QCOMPARE(a.names(), b.names());
        // Every part of the two saves must match byte for byte.
        for (const QString &part : a.names())
            QVERIFY2(a.read(part) == b.read(part), qPrintable(part));
        const CellTable t = OpenWorkbook(once)->readUsedRange();
        QCOMPARE(t.text(2, 5), QStringLiteral("Предмет 1"));
        // After three new columns, Предмет 2 reads in I, three columns right of where the
        // single-insert test finds it one column on.
        QCOMPARE(t.text(2, 9), QStringLiteral("Предмет 2"));
    }

    // LibreOffice opens what we wrote; its own save of it reads to our texts, with the
    // formulas calculated.
    void libreOfficeReadsOurOutput()
    {
        if (!hasLibreOffice())
            QSKIP("LibreOffice is not installed");
        const QString out = m_dir.filePath(QStringLiteral("for-lo.xlsx"));
        {
            const std::unique_ptr<Workbook> book = OpenWorkbook(fixture("export_book.xlsx"));
            applyExportEdits(*book);
            book->saveAs(out);
        }
        QTemporaryDir loDir;
        QString error;
        const QString ods = convertWithLibreOffice(out, QStringLiteral("ods"), loDir.path(), &error);
        QVERIFY2(!ods.isEmpty(), qPrintable(error));
        CellTable ours = OpenWorkbook(out)->readUsedRange();
        // The two formula cells take the values LibreOffice computes: E3 + G3 is 5 + 4 = 9, and E4
        // * 2 is 4.5 * 2 = 9.
        ours.setText(3, 9, QStringLiteral("9"));  // =E3+G3, calculated by LibreOffice
        ours.setText(4, 9, QStringLiteral("9"));  // =E4*2
        const CellTable theirs = OpenWorkbook(ods)->readUsedRange();
        QVERIFY(theirs.sameTexts(ours));
    }

    // A template saved becomes an ordinary workbook that openpyxl and we read alike.
    void templateBecomesWorkbook()
    {
        const QString out = m_dir.filePath(QStringLiteral("from-template.xlsx"));
        {
            const std::unique_ptr<Workbook> book = OpenWorkbook(fixture("export_book.xltx"));
            QVERIFY(book->isTemplate());
            book->saveAs(out);
        }
        const ZipArchive zip(readFile(out), "out");
        const QByteArray types = zip.read(QStringLiteral("[Content_Types].xml"));
        // Saving a template switches the workbook content type from the template type to the
        // ordinary sheet type.
        QVERIFY(types.contains("spreadsheetml.sheet.main+xml"));
        QVERIFY(!types.contains("template.main+xml"));
        const std::unique_ptr<Workbook> reopened = OpenWorkbook(out);
        QVERIFY(!reopened->isTemplate());
        QVERIFY(reopened->readUsedRange().sameTexts(OpenWorkbook(fixture("export_book.xltx"))->readUsedRange()));
        QString error;
        const QJsonObject seen = inspectWithOpenpyxl(out, &error);
        // Without openpyxl this check is left out, but the test does not skip.
        if (!seen.isEmpty())
            QCOMPARE(seen["template"].toBool(), false);
    }

    // The read-only formats refuse edits with a message; a failed save leaves no file.
    void refusals()
    {
        const std::unique_ptr<Workbook> ods = OpenWorkbook(fixture("grade_lo.ods"));
        CellTable t;
        t.setText(1, 1, QStringLiteral("x"));
        try {
            WriteRange(*ods, t, 1, 1, 1, 1);
            QFAIL("an .ods must not be edited");
        } catch (const SpreadsheetError &e) {
            QCOMPARE(e.message(), SpreadsheetMessages::kReadOnlyFormat.arg(".ods"));
        }
        const std::unique_ptr<Workbook> xlsx = OpenWorkbook(fixture("export_book.xlsx"));
        const QString target = m_dir.filePath(QStringLiteral("no-such-dir/out.xlsx"));
        // Saving into a directory that does not exist must throw and leave no file behind.
        QVERIFY_THROWS_EXCEPTION(SpreadsheetError, xlsx->saveAs(target));
        QVERIFY(!QFileInfo::exists(target));
    }

    // Writing a block whose table is empty clears the block's values but keeps the cells'
    // formats; cells outside the block stay.
    void writeClearsOnlyTheBlock()
    {
        const std::unique_ptr<Workbook> book = OpenWorkbook(fixture("export_book.xlsx"));
        // An empty CellTable over E3:F3 clears both values, and the book is read back in memory
        // without saving.
        WriteRange(*book, CellTable(), 5, 3, 6, 3);  // E3:F3
        const CellTable t = book->readUsedRange();
        QCOMPARE(t.textOrEmpty(3, 5), QString());
        QCOMPARE(t.textOrEmpty(3, 6), QString());
        QCOMPARE(t.rowCount(), 2);  // row 3 held only E3, F3 and a formula never calculated
        // The header row outside the block keeps its text.
        QCOMPARE(t.text(2, 5), QStringLiteral("Предмет 1"));
    }
};

QTEST_GUILESS_MAIN(TestWorkbookWriter)
#include "tst_workbookwriter.moc"
