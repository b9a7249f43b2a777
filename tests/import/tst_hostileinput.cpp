// Hostile inputs, each read through the path the window takes: a workbook through
// OpenWorkbook, ReadRange and the grade-sheet import; a layout file through the layout store.
//
// Each input is made by tests/data/hostile/make_hostile.py and read in a child process
// (ChildRead.h). The child runs under an address-space limit of 2 GB; the test wants far less
// than that.

#include "../layout/LayoutFixture.h"
#include "ChildRead.h"

#include "app/SheetBlockFromTable.h"
#include "data/GradeSheetImporter.h"
#include "data/ImportError.h"
#include "excel/SpreadsheetAutomation.h"
#include "excel/SpreadsheetError.h"
#include "layout/LayoutFile.h"
#include "util/ReadLimits.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace blankomat;

namespace {

// This is the ceiling on the child's reported time for each row. It is not applied under
// AddressSanitizer.
constexpr qint64 MaxMilliseconds = 20'000;

// It is set as the default in both the test process and the child, so texts built on each side are
// formatted under the same locale.
const QLocale Russian(QLocale::Russian, QLocale::Russia);

// The window's side of an import: No to every question, no stop.
class QuietInteraction : public ImportInteraction
{
public:
    // Answering No to every warning and never asking to stop makes the import run straight through
    // without a user.
    bool askWarningYesNo(const QString &) override { return false; }
    bool processEvents() override { return false; }
};

// A fresh copy is built on each call, so comparing against it at the end shows whether the import
// changed the list it was given.
GraduateList previousGraduates()
{
    GraduateList list;
    list.SubjectNames = {QStringLiteral("Физика")};
    TPupil p;
    p.FIO = QStringLiteral("Прежний Выпускник");
    p.Marks = {QStringLiteral("5")};
    p.SubjCount = 1;
    list.Pupils << p;
    return list;
}

// The window's reading: a failure of the file layer reaches the import as its error text.
SheetBlock readAsTheWindowDoes(const QString &path)
{
    try {
        const std::unique_ptr<Workbook> workbook = OpenWorkbook(path);
        const std::optional<CellTable> table = ReadRange(*workbook, 1, 1, 0, 0);
        // An empty optional from ReadRange becomes an empty SheetBlock rather than an error.
        return table ? toSheetBlock(*table) : SheetBlock();
    } catch (const SpreadsheetError &e) {
        // Rethrowing as ImportError lets the importer report the file layer's message as its
        // errorText, which the message column checks.
        throw ImportError(e.message());
    }
}

QJsonObject importWorkbook(const QString &path)
{
    GraduateList current = previousGraduates();
    QuietInteraction ui;
    const GradeSheetImportResult result = GradeSheetImporter(ui, false).run([&] { return readAsTheWindowDoes(path); });
    // `applied` decides the reported outcome. A refused result is expected to leave `current`
    // equal to previousGraduates(), which the `intact` field records.
    const bool applied = result.applyTo(current);
    QString detail;
    if (applied && !current.Pupils.isEmpty()) {
        const TPupil &first = current.Pupils.constFirst();
        // Only the first graduate is described, and a missing birthday reads "none", matching the
        // `ivanov` text in the rows.
        detail = QStringLiteral("%1 graduate(s), %2, marks %3, birthday %4")
                     .arg(current.Pupils.size())
                     .arg(first.FIO, first.Marks.join(u','),
                          first.Birthday.isValid() ? first.Birthday.toString(Qt::ISODate) : QStringLiteral("none"));
    }
    // The parent reads these keys back by name.
    return {{"outcome", applied ? "imported" : "refused"},
            {"message", result.errorText},
            {"intact", current == previousGraduates()},
            {"detail", detail}};
}

// Records each catalogue line's name and position, plus the QR position, as a snapshot to compare
// before and after a load.
QStringList layoutPositions(const LayoutFixture &f)
{
    QStringList out;
    for (TImgLine *line : f.catalogue->AllLines())
        out << QStringLiteral("%1 %2 %3").arg(line->objectName()).arg(line->X()).arg(line->Y());
    out << QStringLiteral("QR %1 %2").arg(f.qr->X()).arg(f.qr->Y());
    return out;
}

QJsonObject loadLayout(const QString &path)
{
    LayoutFixture f;
    f.store->LoadLayout(LayoutStore::DefaultLayoutPath(), true);
    // Moves QR off its default position, so a load that writes the QR position shows up in both
    // the snapshot and the detail. The last row expects 5 here.
    f.qr->SetX(9);
    const QStringList before = layoutPositions(f);
    QString outcome = QStringLiteral("loaded");
    QString message;
    try {
        f.store->LoadLayout(path, false);
    } catch (const LayoutFileError &e) {
        outcome = QStringLiteral("refused");
        message = e.text();
    }
    // `intact` also needs the store to hold no last file name, meaning the refused file was not
    // taken on as the current one.
    return {{"outcome", outcome},
            {"message", message},
            {"intact", layoutPositions(f) == before && f.store->LastFileName().isEmpty()},
            {"detail", QStringLiteral("unread %1; QR X %2").arg(f.store->UnreadKeys().join(u','), QString::number(f.qr->X()))}};
}

// The child: reads one file and prints what came of it as one JSON line.
int readInChild(int argc, char **argv)
{
    // The limit is applied before QApplication or any reading allocates, so the whole child stays
    // inside it.
    ChildRead::limitAddressSpace();
    QApplication app(argc, argv);
    QLocale::setDefault(Russian);
    // `argv[2]` is the mode and `argv[3]` the path. main only comes here with exactly four
    // arguments.
    const QString mode = QString::fromLocal8Bit(argv[2]);
    const QString path = QString::fromLocal8Bit(argv[3]);
    QElapsedTimer timer;
    timer.start();
    // Any mode other than "layout" is read as a workbook.
    QJsonObject out = mode == QLatin1String("layout") ? loadLayout(path) : importWorkbook(path);
    // Timing starts after application setup, so it covers only the reading.
    out.insert("milliseconds", timer.elapsed());
    ChildRead::print(out);
    return 0;
}

// The messages name the file with native separators, so the expected text is built the same way.
QString display(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Formats a limit exactly as the spreadsheet messages do, so expected texts match to the
// character.
QString limit(qint64 value)
{
    return SpreadsheetMessages::limitText(value);
}

} // namespace

class TestHostileInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(Russian);
        QVERIFY(m_dir.isValid());
    }

    void readsInBoundedMemoryAndTime_data()
    {
        QTest::addColumn<QString>("generator");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("outcome");  // imported / refused (workbooks), loaded / refused (layouts)
        QTest::addColumn<QString>("message");  // %1: the file as the message names it
        QTest::addColumn<QString>("detail");   // empty: not compared
        QTest::addColumn<int>("maxPeakMb");

        using namespace SpreadsheetMessages;
        const QString graduates = GradeSheetImporter::tooManyGraduatesText();
        const QString subjects = GradeSheetImporter::tooManySubjectsText();
        const QString ivanov = QStringLiteral("1 graduate(s), Иванов Иван, marks 5, birthday none");

        // Grade sheets far beyond any school: refused by the import's limits, naming them.
        QTest::newRow("16,000 subjects x 20,000 names") << "xlsx_subjects_by_names" << "workbook" << "refused"
                                                         << graduates << "" << 300;
        QTest::newRow("16,000 subjects") << "xlsx_many_subjects" << "workbook" << "refused" << subjects << "" << 300;
        QTest::newRow("20,000 graduates") << "xlsx_many_graduates" << "workbook" << "refused" << graduates << "" << 300;
        // Counted in the XML before any tree is built.
        QTest::newRow("20 million empty shared strings (100 MB of XML)")
            << "xlsx_empty_shared_strings" << "workbook" << "refused" << kTooLarge << "" << 300;
        QTest::newRow("one shared string more than the limit")
            << "xlsx_shared_strings_over_limit" << "workbook" << "refused"
            << kTooManyStrings.arg(QStringLiteral("%1"), limit(ReadLimits::kMaxSharedStrings)) << "" << 300;
        QTest::newRow("4,000,001 cells") << "xlsx_cells" << "workbook" << "refused"
                                         << kTooManyCells.arg(QStringLiteral("%1"), limit(ReadLimits::kMaxCells)) << "" << 300;
        // A large but plausible sheet is read.
        QTest::newRow("500,000 cells, 5,000 graduates") << "xlsx_cells_at_limit" << "workbook" << "imported" << ""
                                                        << "" << 300;
        // Only the memory budget of the XML trees stops a part with millions of attributes: it
        // peaks at the budget plus the part's bytes, well under a gigabyte.
        QTest::newRow("12 million attributes") << "xlsx_attributes" << "workbook" << "refused" << kTooLarge << ""
                                               << 600;
        // Nesting walked without recursion: the sheet reads as what it is.
        QTest::newRow("200,000 nested spans") << "ods_nested_spans" << "workbook" << "imported" << "" << ivanov << 300;
        QTest::newRow("a million nested row groups") << "ods_nested_row_groups" << "workbook" << "imported" << ""
                                                     << ivanov << 300;
        QTest::newRow("1.5 million nested row groups (70 MB of XML)")
            << "ods_deeper_row_groups" << "workbook" << "refused" << kTooLarge << "" << 300;
        // Counts checked before arithmetic or allocation.
        QTest::newRow("row repeat of 2^63-1 with a value") << "ods_row_repeat_overflow" << "workbook" << "refused"
                                                           << kTooLarge << "" << 300;
        QTest::newRow("empty row repeat of 2^63-1") << "ods_empty_row_repeat_overflow" << "workbook" << "refused"
                                                     << kTooLarge << "" << 300;
        QTest::newRow("column repeat of 2^63-1") << "ods_column_repeat_overflow" << "workbook" << "refused"
                                                 << kTooLarge << "" << 300;
        // A huge space count is still read, yielding the single graduate described by `ivanov`.
        QTest::newRow("space count 2^31-1") << "ods_space_count" << "workbook" << "imported" << "" << ivanov << 300;
        QTest::newRow("20,000 space counts of 32,767") << "ods_many_space_counts" << "workbook" << "refused"
                                                        << kTooLarge << "" << 300;
        QTest::newRow("duration of 89 million days") << "ods_duration" << "workbook" << "imported" << "" << ivanov << 300;

        QTest::newRow("layout of 100 MB") << "blm_huge" << "layout" << "refused"
                                          << LayoutFile::tooLargeText(QStringLiteral("%1")) << "" << 300;
        // The file loads, but the extreme X for QR is left unread, and QR ends at 5 rather than
        // the 9 set beforehand.
        QTest::newRow("layout X=- -9223372036854775808")
            << "blm_negated_minimum" << "layout" << "loaded" << "" << "unread [ImgQR] X; QR X 5" << 300;
    }

    void readsInBoundedMemoryAndTime()
    {
        QFETCH(QString, generator);
        QFETCH(QString, mode);
        QFETCH(QString, outcome);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        QFETCH(int, maxPeakMb);

        // A layout gets the `.blm` extension, and every workbook is written as `.bin`.
        const QString path = m_dir.filePath(generator + (mode == QLatin1String("layout") ? ".blm" : ".bin"));
        QProcess make;
        // The generator's location comes from the BLANKOMAT_TEST_DATA environment variable. It has
        // two minutes to finish, and on failure its stderr becomes the failure text.
        make.start(QStringLiteral("/usr/bin/python3"),
                   {qEnvironmentVariable("BLANKOMAT_TEST_DATA") + QStringLiteral("/hostile/make_hostile.py"), generator,
                    path});
        QVERIFY(make.waitForFinished(120'000));
        QVERIFY2(make.exitCode() == 0, make.readAllStandardError().constData());

        QString error;
        // An empty object means the child gave no result. `error` then says why.
        const QJsonObject result = ChildRead::run({mode, path}, error);
        QVERIFY2(!result.isEmpty(), qPrintable(error));

        QCOMPARE(result.value("outcome").toString(), outcome);
        // Only messages with a placeholder get the path, given in the form `display` produces.
        const QString expectedMessage = message.contains(QLatin1String("%1")) ? message.arg(display(path)) : message;
        QCOMPARE(result.value("message").toString(), expectedMessage);
        if (!detail.isEmpty())
            QCOMPARE(result.value("detail").toString(), detail);
        // A refused file leaves what was there before exactly as it was.
        if (outcome == QLatin1String("refused"))
            QVERIFY(result.value("intact").toBool());
        // `peakKb` comes back in kilobytes and is divided by 1024 for the MB log line. The bound
        // below is `maxPeakMb × 1024` kB and must also be above zero.
        const qint64 peakKb = result.value("peakKb").toInteger();
        const qint64 ms = result.value("milliseconds").toInteger();
        qInfo("%s: peak %lld MB, %lld ms", qPrintable(generator), peakKb / 1024, ms);
        if (ChildRead::kMemoryMeasured)
            QVERIFY2(peakKb > 0 && peakKb < maxPeakMb * 1024LL, qPrintable(QStringLiteral("peak %1 kB").arg(peakKb)));
        if (!ChildRead::kAddressSanitizer)
            QVERIFY2(ms < MaxMilliseconds, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        // A failed check returns before this line. The file is then left behind until `m_dir` is
        // removed with the test object.
        QFile::remove(path);
    }

private:
    // Holds every generated input. initTestCase stops the run if it could not be created.
    QTemporaryDir m_dir;
};

int main(int argc, char **argv)
{
    // The same binary serves as both the test runner and the child reader. A child call with four
    // arguments reads its file and exits without running any test.
    if (ChildRead::isChild(argc, argv) && argc == 4)
        return readInChild(argc, argv);
    QApplication app(argc, argv);
    TestHostileInput test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostileinput.moc"
