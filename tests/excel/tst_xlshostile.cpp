// Damaged and hostile .xls files, opened through the import's own door (OpenWorkbook), end in
// the layer's ordinary messages, quickly and in little memory. The files come from
// tests/data/hostile/make_xls_hostile.py, run here; each is the sound control book with one
// fault, and what the fuzzer finds joins that catalogue.

#include "ChildRead.h"

#include "excel/SpreadsheetAutomation.h"
#include "excel/SpreadsheetError.h"
#include "excel/Workbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace blankomat;

namespace {

// Builds the path of a file under the hostile test data folder; the folder comes from
// BLANKOMAT_TEST_DATA, and if that variable is unset the result starts with "/hostile/".
QString hostileData(const QString &name)
{
    return qEnvironmentVariable("BLANKOMAT_TEST_DATA") + QStringLiteral("/hostile/") + name;
}

// Ceiling for the peak memory of one hostile read, in megabytes; checkMemory compares
// ChildRead::peakMemoryKb() divided by 1024 with it.
constexpr qint64 kMemoryLimitMb = 300;

// The control book's active (second) sheet as the import sees it.
CellTable expectedControl()
{
    // "Длинная строка " is 15 characters, so 700 repeats make a 10500-character cell; the same
    // text appears again in the last row.
    const QString longCyrillic = QStringLiteral("Длинная строка ").repeated(700);
    // One entry per sheet row, left to right from column A; rows are two to four cells long, and
    // the number texts use a decimal comma, as in the Russian default locale set in initTestCase.
    const QStringList rows[] = {
        {"ФИО", "Иванов Иван"},
        {"Жирный и обычный", "Фонетика", "Both"},
        {longCyrillic, QStringLiteral("Long compressed text. ").repeated(500), "после длинных", "строка 399 с текстом"},
        {"Встроенная"},
        {"3,5", "-12", "0,0125"},
        {"1", "2", "3"},
        {"05.03.2007", "05.03.2007 12:00"},
        {"ИСТИНА", "#DIV/0!"},
        {"5", "Результат", "ИСТИНА", "#N/A"},  // E9: an empty result
        {longCyrillic},
    };
    // Ten rows by four columns, four being the longest row; setText is 1-based, hence r + 1 and c
    // + 1, and cells a row does not list stay unset.
    CellTable t(10, 4);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            t.setText(r + 1, c + 1, rows[r][c]);
    return t;
}

// Text dump for failure messages: the size, then at most 12 rows by 6 columns, each cell cut to 30
// characters, so the 10500-character cells do not flood the output.
QString describe(const CellTable &t)
{
    QString out = QStringLiteral("%1x%2\n").arg(t.rowCount()).arg(t.columnCount());
    for (int r = 1; r <= t.rowCount() && r <= 12; ++r) {
        QStringList cells;
        for (int c = 1; c <= t.columnCount() && c <= 6; ++c)
            cells << t.textOrEmpty(r, c).left(30);
        out += cells.join(u'|') + u'\n';
    }
    return out;
}

} // namespace

class TestXlsHostile : public QObject
{
    Q_OBJECT

private:
    // Holds every file the generator script writes; generated() resolves names inside it, and it
    // is removed with the test object.
    QTemporaryDir m_dir;

    QString generated(const QString &name) const { return m_dir.filePath(name); }

    // When the build cannot measure memory the check returns early; otherwise it also requires a
    // peak above zero, so a failed measurement does not pass as a small one.
    void checkMemory()
    {
        if (!ChildRead::kMemoryMeasured)
            return;  // the sanitizer's quarantine holds freed memory; the ordinary build measures
        const qint64 peak = ChildRead::peakMemoryKb() / 1024;
        QVERIFY2(peak > 0 && peak < kMemoryLimitMb, qPrintable(QStringLiteral("peak memory %1 MB").arg(peak)));
    }

private slots:
    void initTestCase()
    {
        // Set before any book is read, so every test sees the Russian locale the expected texts
        // are written for.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QVERIFY(m_dir.isValid());
        // Without python3 every test is skipped, because none of the .xls files below exists yet.
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
            QSKIP("/usr/bin/python3 is not installed: the hostile .xls files cannot be made");
        QProcess p;
        // The script gets the temporary folder as its argument and writes all control and hostile
        // books there.
        p.start(QStringLiteral("/usr/bin/python3"), {hostileData(QStringLiteral("make_xls_hostile.py")), m_dir.path()});
        // Generation may take up to 120 seconds; on a non-zero exit the script's stderr becomes
        // the failure text.
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }

    // The books the damaged ones are made from read in full, whether their string table comes
    // in records of the usual size or in 64-byte pieces.
    void controlBooks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("usual CONTINUE records") << "control.xls";
        QTest::newRow("64-byte CONTINUE records") << "control_small_continues.xls";
    }
    void controlBooks()
    {
        QFETCH(QString, file);
        // Opening and reading both happen here; any SpreadsheetError would end the test with an
        // uncaught exception rather than a comparison.
        const CellTable t = OpenWorkbook(generated(file))->readUsedRange();
        const CellTable expected = expectedControl();
        // sameTexts compares cell texts; on a mismatch both tables are dumped through describe.
        QVERIFY2(t.sameTexts(expected), qPrintable(describe(t) + "expected\n" + describe(expected)));
    }

    void miniStreamBook()
    {
        const CellTable t = OpenWorkbook(generated(QStringLiteral("mini_control.xls")))->readUsedRange();
        // Only cell A1 is checked for this book.
        QCOMPARE(t.text(1, 1), QStringLiteral("мини"));
    }

    void hostileFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        using namespace SpreadsheetMessages;
        // Each case pairs a generated file with the message template it must end in; only
        // encrypted.xls expects kPassword, every other case expects kCorrupt.
        const struct
        {
            const char *file;
            QString message;
        } cases[] = {
            {"sst_count_past_end.xls", kCorrupt},
            {"sst_count_huge.xls", kCorrupt},
            {"sst_length_past_end.xls", kCorrupt},
            {"sst_wide_count_huge.xls", kCorrupt},
            {"sst_runs_past_end.xls", kCorrupt},
            {"sst_phonetic_past_end.xls", kCorrupt},
            {"sst_continue_missing.xls", kCorrupt},
            {"sst_continue_empty.xls", kCorrupt},
            {"sst_continue_half_char.xls", kCorrupt},
            {"sst_small_continues_lie.xls", kCorrupt},
            {"labelsst_index_past_end.xls", kCorrupt},
            {"labelsst_index_huge.xls", kCorrupt},
            {"record_length_past_end.xls", kCorrupt},
            {"sheet_without_end.xls", kCorrupt},
            {"label_length_past_end.xls", kCorrupt},
            {"string_length_past_end.xls", kCorrupt},
            {"globals_without_end.xls", kCorrupt},
            {"encrypted.xls", kPassword},
            {"many_sheets_one_endless_substream.xls", kCorrupt},
            {"fat_sector_listed_many_times.xls", kCorrupt},
            {"stream_chain_loop.xls", kCorrupt},
            {"stream_size_past_file.xls", kCorrupt},
            {"directory_chain_loop.xls", kCorrupt},
            {"difat_chain_loop.xls", kCorrupt},
            {"mini_stream_chain_loop.xls", kCorrupt},
            {"mini_stream_size_past_file.xls", kCorrupt},
        };
        // The file name serves both as the row tag and as the data value.
        for (const auto &c : cases)
            QTest::newRow(c.file) << QString::fromLatin1(c.file) << c.message;
    }
    void hostileFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        const QString path = generated(file);
        QVERIFY(QFile::exists(path));
        QElapsedTimer timer;
        // The timer starts before OpenWorkbook, so the five-second limit covers opening as well as
        // reading.
        timer.start();
        try {
            OpenWorkbook(path)->readUsedRange();
            // Reached only if neither OpenWorkbook nor readUsedRange threw.
            QFAIL("the file must be refused");
        } catch (const SpreadsheetError &e) {
            // The expected message is the template with %1 replaced by the file's path in native
            // separators.
            QCOMPARE(e.message(), message.arg(QDir::toNativeSeparators(path)));
        }
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QStringLiteral("took %1 ms").arg(timer.elapsed())));
        // Memory is checked after the refusal, so the peak includes the failed read.
        checkMemory();
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestXlsHostile)
#include "tst_xlshostile.moc"
