/*
 * Reader tests for Workbook under a Russian default locale. Fixtures in .xlsx, .ods and .xls are
 * opened through OpenWorkbook, read with readUsedRange or ReadRange, and compared as text with
 * expected tables. expectedGradeSheet is the single table that every producer's grade sheet must
 * read to, and describe renders tables for failure messages. Other slots check format detection by
 * content, the active sheet, cached formula results, OOXML text details, range bounds, sparse huge
 * ranges, refusal of broken files with exact messages, and reading an emptied sheet.
 */
#include "excel/SpreadsheetAutomation.h"
#include "excel/SpreadsheetError.h"
#include "excel/Workbook.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QtTest>

using namespace blankomat;

namespace {

QString fixture(const QString &name)
{
    return qEnvironmentVariable("BLANKOMAT_TEST_DATA") + QStringLiteral("/excel/") + name;
}

QByteArray fileHash(const QString &path)
{
    // An unreadable or missing file hashes to an empty array, so the before and after hashes of a
    // missing fixture still compare equal.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The grade sheet of make_fixtures.py as a Russian user's import sees it.
CellTable expectedGradeSheet()
{
    // Rows shorter than 17 leave their trailing cells unset; texts keep doubled spaces and line
    // breaks, while numbers and dates appear in the locale's forms, such as 3,5 and 05.03.2007.
    const QStringList rows[] = {
        {"Blankomat", "3.2"},
        {"Рег. номер", "ФИО", "Номер аттестата", "Дата рождения", "СНИЛС", "*", "Русский язык", "Литература",
         "Алгебра и начала*математического анализа", "Геометрия", "Физическая культура", "*",
         "Индивидуальный проект", "Тема проекта", "*", "Черчение", "*"},
        {"12", "Иванов Иван Иванович", "07724000123", "05.03.2007", "112-233-445 95", "", "5", "4", "5", "4",
         "зачтено", "", "5", "Солнечные часы", "", "зачтено"},
        {"13", "Петрова Анна Сергеевна", "7724000124", "31.12.2006", "12345678901", "", "4", "4", "3", "3",
         "зачтено", "", "4", "Мосты\nи тоннели"},
        {"14", "Сидоров  Пётр", "", "15.01.2007", "", "", "3,5", "", "12", "н/а", "Зачёт", "", "", "", "", "4"},
    };
    CellTable t(5, 17);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            t.setText(r + 1, c + 1, rows[r][c]);
    return t;
}

QString describe(const CellTable &t)
{
    QString out = QStringLiteral("%1x%2\n").arg(t.rowCount()).arg(t.columnCount());
    // At most 40 rows and 40 columns go into the message, and textOrEmpty covers cells that may be
    // unset.
    for (int r = 1; r <= t.rowCount() && r <= 40; ++r) {
        QStringList cells;
        for (int c = 1; c <= t.columnCount() && c <= 40; ++c)
            cells << t.textOrEmpty(r, c);
        out += cells.join(u'|') + u'\n';
    }
    return out;
}

} // namespace

class TestWorkbookReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // One grade sheet, saved by three programs in four formats, reads to one table.
    void sameSheetFromEveryProducer_data()
    {
        QTest::addColumn<QString>("file");
        // The format travels as int, which QTest data columns accept without a metatype
        // declaration.
        QTest::addColumn<int>("format");
        QTest::newRow("openpyxl xlsx") << "grade_openpyxl.xlsx" << int(Workbook::Format::Xlsx);
        QTest::newRow("LibreOffice xlsx") << "grade_lo.xlsx" << int(Workbook::Format::Xlsx);
        QTest::newRow("LibreOffice ods") << "grade_lo.ods" << int(Workbook::Format::Ods);
        QTest::newRow("LibreOffice xls") << "grade_lo.xls" << int(Workbook::Format::Xls);
    }
    void sameSheetFromEveryProducer()
    {
        QFETCH(QString, file);
        QFETCH(int, format);
        const std::unique_ptr<Workbook> book = OpenWorkbook(fixture(file));
        QCOMPARE(int(book->format()), format);
        // The test expects zero last bounds to yield the whole 5 by 17 sheet.
        const std::optional<CellTable> table = ReadRange(*book, 1, 1, 0, 0);
        QVERIFY(table);
        const CellTable expected = expectedGradeSheet();
        QVERIFY2(table->sameTexts(expected), qPrintable(describe(*table) + "expected\n" + describe(expected)));
    }

    // The format comes from the content: a workbook renamed to another extension still reads.
    void formatByContent_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("disguise");
        QTest::newRow("xls named xlsx") << "grade_lo.xls" << "book.xlsx";
        QTest::newRow("ods named xls") << "grade_lo.ods" << "book.xls";
        QTest::newRow("xlsx named ods") << "grade_lo.xlsx" << "book.ods";
    }
    void formatByContent()
    {
        QFETCH(QString, file);
        QFETCH(QString, disguise);
        QTemporaryDir dir;
        // The copy differs from the fixture only in its extension and lives in a temporary
        // directory that is removed when the slot returns.
        const QString copy = dir.filePath(disguise);
        QVERIFY(QFile::copy(fixture(file), copy));
        QVERIFY(OpenWorkbook(copy)->readUsedRange().sameTexts(expectedGradeSheet()));
    }

    void activeSheet_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "active_second.xlsx";
        QTest::newRow("ods") << "active_second.ods";
        QTest::newRow("xls") << "active_second.xls";
    }
    void activeSheet()
    {
        QFETCH(QString, file);
        const CellTable t = OpenWorkbook(fixture(file))->readUsedRange();
        // Only the active second sheet is read, and its used range is 2 by 2.
        QCOMPARE(t.text(1, 1), QStringLiteral("second sheet"));
        QCOMPARE(t.text(2, 2), QStringLiteral("42"));
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(t.columnCount(), 2);
    }

    // Formula cells give their last calculated values in every format; .xls formulas are read
    // from the workbook stream, since freexl drops them.
    void formulaResults_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "formulas_lo.xlsx";
        QTest::newRow("xls") << "formulas_lo.xls";
    }
    void formulaResults()
    {
        QFETCH(QString, file);
        const CellTable t = OpenWorkbook(fixture(file))->readUsedRange();
        // These are last calculated values: a fraction cut to fifteen digits, a date, an error
        // code and a boolean shown as the Russian word.
        QCOMPARE(t.text(1, 3), QStringLiteral("5"));
        QCOMPARE(t.text(1, 4), QStringLiteral("0,666666666666667"));
        QCOMPARE(t.text(2, 1), QStringLiteral("Иванов"));
        QCOMPARE(t.text(2, 2), QStringLiteral("05.03.2007"));
        QCOMPARE(t.text(2, 3), QStringLiteral("#DIV/0!"));
        QCOMPARE(t.text(2, 4), QStringLiteral("ЛОЖЬ"));
    }

    // Details that only hand-written OOXML shows: rich-text runs in shared and inline strings,
    // phonetic hints, escapes, booleans, errors, custom date formats, cells without addresses.
    void ooxmlCellTexts_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("shared string") << 1 << 1 << "Простой";
        QTest::newRow("rich-text runs, phonetic hint skipped") << 1 << 2 << "Жирный и обычный";
        // The escaped carriage return is kept as a character, not turned into a line break.
        QTest::newRow("escaped carriage return") << 1 << 3 << "строка\rразрыв";
        QTest::newRow("inline rich text") << 2 << 1 << "Встроенный текст";
        QTest::newRow("boolean") << 2 << 2 << "ИСТИНА";
        QTest::newRow("error value") << 2 << 3 << "#DIV/0!";
        QTest::newRow("built-in date format") << 3 << 1 << "05.03.2007";
        QTest::newRow("custom date format with text") << 3 << 2 << "05.03.2007";
        QTest::newRow("number format with quoted text is no date") << 3 << 3 << "37,25";
        QTest::newRow("date and time") << 3 << 4 << "05.03.2007 12:00";
        QTest::newRow("cached text of a formula") << 4 << 1 << "Простой!";
        QTest::newRow("fraction to fifteen digits") << 4 << 2 << "0,333333333333333";
        QTest::newRow("long whole number") << 4 << 3 << "12345678901";
        QTest::newRow("binary noise rounded") << 4 << 5 << "0,3";
        // The two cells without addresses are expected at A6 and B6, in the order they appear.
        QTest::newRow("cell without address") << 6 << 1 << "без адреса";
        QTest::newRow("next cell without address") << 6 << 2 << "второй";
    }
    void ooxmlCellTexts()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        // The static table is read on the first data row only and shared by every later row.
        static const CellTable t = OpenWorkbook(fixture("handmade.xlsx"))->readUsedRange();
        QCOMPARE(t.text(row, column), text);
    }

    void readRangeBounds()
    {
        const std::unique_ptr<Workbook> book = OpenWorkbook(fixture("grade_lo.xlsx"));
        // Arguments run first column, first row, last column, last row, and the result is
        // addressed from (1, 1): B3 becomes (1, 1) and C4 becomes (2, 2).
        const std::optional<CellTable> block = ReadRange(*book, 2, 3, 3, 4);  // B3:C4
        QVERIFY(block);
        QCOMPARE(block->rowCount(), 2);
        QCOMPARE(block->columnCount(), 2);
        QCOMPARE(block->text(1, 1), QStringLiteral("Иванов Иван Иванович"));
        QCOMPARE(block->text(2, 2), QStringLiteral("7724000124"));
        // ReadRange returns no table when the last column lies before the first.
        QVERIFY(!ReadRange(*book, 5, 1, 4, 0));  // last column before the first: unassigned
        try {
            // Reading past the 2 by 2 block throws SpreadsheetError with the out-of-bounds
            // message.
            block->text(3, 1);
            QFAIL("reading beyond the block must fail");
        } catch (const SpreadsheetError &e) {
            QCOMPARE(e.message(), SpreadsheetMessages::kIndexOutOfBounds);
        }
    }

    // A used range that reaches the sheet's last row and column costs what its cells cost.
    void hugeUsedRange_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        // A single cell at XFD1048576 makes the range 1048576 by 16384, yet the table may store at
        // most two cells and must be built in under five seconds.
        QTest::newRow("xlsx cell at XFD1048576") << "huge_range.xlsx" << 1048576 << 16384;
        // Repeated empty cells in ODS do not widen the used range, which stays 1 by 1.
        QTest::newRow("ods with empty repeats") << "huge_empty_repeats.ods" << 1 << 1;
    }
    void hugeUsedRange()
    {
        QFETCH(QString, file);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QElapsedTimer timer;
        timer.start();
        const CellTable t = OpenWorkbook(fixture(file))->readUsedRange();
        QCOMPARE(t.rowCount(), rows);
        QCOMPARE(t.columnCount(), columns);
        QCOMPARE(t.text(1, 1), QStringLiteral("Blankomat"));
        QVERIFY(t.storedCellCount() <= 2);
        QVERIFY2(timer.elapsed() < 5000, "reading must not walk the claimed range");
    }

    // Every hostile or broken file ends with its message and leaves the file as it was.
    void hostileFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        using namespace SpreadsheetMessages;
        QTest::newRow("text file") << "hostile/not_a_workbook.xlsx" << kNotWorkbook;
        QTest::newRow("empty file") << "hostile/empty_file.xlsx" << kNotWorkbook;
        QTest::newRow("missing file") << "hostile/no_such_file.xlsx" << kNotFound;
        QTest::newRow("truncated zip") << "hostile/truncated.xlsx" << kCorrupt;
        QTest::newRow("damaged zip data") << "hostile/corrupt.xlsx" << kCorrupt;
        QTest::newRow("password-protected") << "hostile/password.xlsx" << kPassword;
        QTest::newRow("OLE file without a workbook") << "hostile/ole_no_workbook.xls" << kNotWorkbook;
        QTest::newRow("zip bomb") << "hostile/zip_bomb.xlsx" << kTooLarge;
        QTest::newRow("DTD with entities") << "hostile/dtd_entities.xlsx" << kDtd;
        QTest::newRow("missing sheet part") << "hostile/missing_sheet.xlsx" << kMissingSheet;
        QTest::newRow("ods without content") << "hostile/ods_without_content.ods" << kNotWorkbook;
        // The limit fills the second placeholder now, while %1 is put back so that hostileFiles
        // can fill it with the path.
        QTest::newRow("ods repeating values over the sheet")
            << "hostile/huge_filled_repeats.ods" << kTooManyCells.arg(QStringLiteral("%1"), limitText(ReadLimits::kMaxCells));
    }
    void hostileFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        const QString path = fixture(file);
        const QByteArray before = fileHash(path);
        QElapsedTimer timer;
        timer.start();
        try {
            const std::unique_ptr<Workbook> book = OpenWorkbook(path);
            // Opening and reading both sit in the try, so whichever step refuses the file first
            // must throw.
            book->readUsedRange();
            QFAIL("the file must be refused");
        } catch (const SpreadsheetError &e) {
            QCOMPARE(e.message(), message.arg(QDir::toNativeSeparators(path)));
        }
        QVERIFY2(timer.elapsed() < 10000, "refusing must be quick");
        // Equal hashes show the refused file was left unchanged.
        QCOMPARE(fileHash(path), before);
    }

    void emptySheetIsOneEmptyCell()
    {
        QTemporaryDir dir;
        // An openpyxl book whose only sheet is empty.
        const QString path = fixture("active_second.xlsx");
        const std::unique_ptr<Workbook> book = OpenWorkbook(path);
        CellTable empty;
        // The write stays in memory and is never saved to the fixture; the empty table over A1:C3
        // is expected to leave no value in the sheet.
        book->write(empty, 1, 1, 3, 3);  // clears the sheet in memory
        const std::optional<CellTable> t = ReadRange(*book, 1, 1, 0, 0);
        QVERIFY(t);
        QCOMPARE(t->rowCount(), 1);
        QCOMPARE(t->columnCount(), 1);
        // A sheet without values still reads as one empty cell, not as an empty table.
        QCOMPARE(t->text(1, 1), QString());
    }
};

QTEST_GUILESS_MAIN(TestWorkbookReader)
#include "tst_workbookreader.moc"
