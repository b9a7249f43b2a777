/*
 * Drives the FRDO and registration-book exports end to end: each test builds graduates with
 * graduate or classOf, runs an exporter with a RecordedProgress, saves the workbook in a temporary
 * folder and reads it back with openpyxl, or with LibreOffice as CSV, through ExportReadBack.h.
 * Cells are compared as the "type:value" strings SheetReport::at returns, so a text that looks
 * like a number differs from a number and a date from a text. Tests needing python with openpyxl
 * or LibreOffice skip when those are absent. initTestCase must run first: it sets the Russian
 * locale and the executable folder the templates are looked up in, and checks that both templates
 * exist.
 */
#include "ExportReadBack.h"

#include "excel/SpreadsheetAutomation.h"
#include "excel/SpreadsheetError.h"
#include "excel/Workbook.h"
#include "excel/ZipArchive.h"
#include "export/ExportProgress.h"
#include "export/FrdoExport.h"
#include "export/RegBookExport.h"
#include "util/AppPaths.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QtTest>

using namespace blankomat;
using namespace blankomat::testing;

namespace {

// The wait panel without a window: records the statuses, asks to stop at the n-th check.
class RecordedProgress : public ExportProgress
{
public:
    // A stopAt of 0 never matches, because checks is at least 1 after the first call, so the
    // default progress never stops a run.
    explicit RecordedProgress(int stopAtCheck = 0) : m_stopAt(stopAtCheck) {}
    void showStatus(const QString &status) override { statuses << status; }
    // The counter is pre-incremented, so a stopAt of 1 stops at the first call and 4 at the
    // fourth; only that one call returns true, and later calls return false again.
    bool stopRequested() override { return ++checks == m_stopAt; }

    // Every status the export showed, in order; failuresAndStops reads the first.
    QStringList statuses;
    int checks = 0;

private:
    int m_stopAt;
};

// Same folder as exportScript: the begun books and read_export.py live side by side.
QString fixture(const QString &name)
{
    return qEnvironmentVariable("BLANKOMAT_TEST_DATA") + QStringLiteral("/export/") + name;
}

// SHA-256 of the file's contents, or an empty array when the file cannot be opened, so a missing
// source hashes the same before and after a run.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// RegNum pads n to three digits (7 gives "007"); AttNumber appends n padded to eight digits to six
// fixed ones, 14 digits in all (9 gives "07724000000009"); Birthday is n days after 1 January 2007
// (9 gives 2007-01-10).
TPupil graduate(const QString &fio, int n, const QString &snils = QStringLiteral("112-233-445 95"))
{
    TPupil p;
    p.FIO = fio;
    p.RegNum = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));            // "007": leading zeros
    p.AttNumber = QStringLiteral("077240%1").arg(n, 8, 10, QLatin1Char('0'));  // 14 digits
    p.Birthday = QDate(2007, 1, 1).addDays(n);
    p.SNILS = snils;
    return p;
}

// Pupil i + 1 is "Фамилия<i+1> Имя<i+1> Отчество<i+1>". The mark for subject k is empty when k % 7
// == 6, otherwise "зачтено" when k % 5 == 4, otherwise 3 to 5 from (i + k) % 3. For pupil 0: k=0
// gives "3", k=4 "зачтено", k=6 empty; k=34 is empty although 34 % 5 == 4, because the first test
// wins.
QVector<TPupil> classOf(int count, int subjects)
{
    QVector<TPupil> pupils;
    for (int i = 0; i < count; ++i) {
        TPupil p = graduate(QStringLiteral("Фамилия%1 Имя%1 Отчество%1").arg(i + 1), i + 1);
        for (int k = 0; k < subjects; ++k)
            p.Marks << (k % 7 == 6 ? QString() : k % 5 == 4 ? QStringLiteral("зачтено") : QString::number(3 + (i + k) % 3));
        pupils << p;
    }
    return pupils;
}

// Subject names are numbered from 1: "Предмет 1" up to "Предмет <count>".
QStringList subjectsOf(int count)
{
    QStringList names;
    for (int k = 0; k < count; ++k)
        names << QStringLiteral("Предмет %1").arg(k + 1);
    return names;
}

const QDate kIssueDate(2025, 6, 25);
const QString kGod = QStringLiteral("2025");

// The ISO form is the one the openpyxl report uses for date cells, as in "d:2025-06-25".
QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

} // namespace

class TestExports : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Runs an export and saves its workbook; the report of the saved file's sheets.
    QJsonObject exportAndRead(WorkbookExport &exporter, const QString &source, const QString &name,
                              ExportResult *resultOut = nullptr)
    {
        // This progress never asks to stop, so only a failure can prevent Done.
        RecordedProgress progress;
        ExportResult result = exporter.run(source, progress);
        // On any other outcome the message is logged and an empty report is returned, which the
        // callers' QVERIFY(!report.isEmpty()) turns into a failure.
        if (result.outcome != ExportResult::Done) {
            qWarning() << result.message;
            return {};
        }
        const QString out = m_dir.filePath(name);
        result.workbook->saveAs(out);
        // The result is moved out only after saveAs, which uses its workbook.
        if (resultOut)
            *resultOut = std::move(result);
        QString error;
        const QJsonObject report = readBackWithOpenpyxl(out, &error);
        // An empty report means openpyxl could not read the file; the reason is logged and the
        // empty object is still returned.
        if (report.isEmpty())
            qWarning() << error;
        return report;
    }

    static SheetReport activeSheet(const QJsonObject &report)
    {
        // report["active"] names the active sheet, which is then looked up among report["sheets"].
        return SheetReport(report["sheets"].toObject()[report["active"].toString()].toObject());
    }

    void requireOpenpyxl()
    {
        // Skips the current test when pythonWithOpenpyxl finds no python with openpyxl.
        if (pythonWithOpenpyxl().isEmpty())
            QSKIP("python3 with openpyxl is not installed");
    }

    // One graduate's FRDO row against the column map.
    static void checkFrdoRow(const SheetReport &s, int row, const TPupil &p, bool duplicate, const QString &keptCde,
                             const QString &keptP, const QString &keptS)
    {
        // Column B tells the kind of document; columns C to E hold "Нет" for an original, and for
        // a duplicate they keep whatever the row had (keptCde).
        QCOMPARE(s.at(row, 2), duplicate ? QStringLiteral("s:Дубликат") : QStringLiteral("s:Оригинал"));
        for (int c = 3; c <= 5; ++c)
            QCOMPARE(s.at(row, c), duplicate ? keptCde : QStringLiteral("s:Нет"));
        // Column G is always "Нет"; H, J and L are texts even though they hold only digits.
        QCOMPARE(s.at(row, 7), QStringLiteral("s:Нет"));
        QCOMPARE(s.at(row, 8), QStringLiteral("s:") + p.AttNumber);
        QCOMPARE(s.at(row, 9), QStringLiteral("d:") + iso(kIssueDate));
        QCOMPARE(s.at(row, 10), QStringLiteral("s:") + p.RegNum);
        QCOMPARE(s.at(row, 12), QStringLiteral("s:") + kGod);
        // Column M always holds the duration formula of its own row, e.g. "=L12-K12" on row 12.
        QCOMPARE(s.at(row, 13), QStringLiteral("f:=L%1-K%1").arg(row));
        // The name is split on single spaces: "Сидоров  Пётр" gives "Сидоров", "" and "Пётр", so O
        // stays empty and P gets "Пётр". With four parts only the third is compared with P; with
        // one part O is empty and P keeps what the row had.
        const QStringList parts = p.FIO.split(u' ');
        QCOMPARE(s.at(row, 14), QStringLiteral("s:") + parts[0]);
        QCOMPARE(s.at(row, 15), parts.size() > 1 && !parts[1].isEmpty() ? QStringLiteral("s:") + parts[1] : QString());
        QCOMPARE(s.at(row, 16), parts.size() > 2 ? QStringLiteral("s:") + parts[2] : keptP);
        QCOMPARE(s.at(row, 17), QStringLiteral("d:") + iso(p.Birthday));
        // A graduate without SNILS leaves R empty and S as it was; with a SNILS, column S holds
        // "643".
        QCOMPARE(s.at(row, 18), p.SNILS.isEmpty() ? QString() : QStringLiteral("s:") + p.SNILS);
        QCOMPARE(s.at(row, 19), p.SNILS.isEmpty() ? keptS : QStringLiteral("s:643"));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QVERIFY(m_dir.isValid());
        // The templates are found by appending their names to AppPaths::ExeDir(), so the folder
        // must be set before any export runs.
        AppPaths::setExeDir(qEnvironmentVariable("BLANKOMAT_EXE_DIR"));
        for (const QString &t : {FrdoExport::templateFileName(), RegBookExport::templateFileName()})
            QVERIFY2(QFileInfo::exists(AppPaths::ExeDir() + t), qPrintable(t));
    }

    // The FRDO row of each kind of graduate, written into the template and into a begun book
    // whose free rows hold values the export must leave (C–E, P, S).
    void frdoColumnMap_data()
    {
        // Each row combines the kind of document with the source: an empty source means the
        // template, true means the begun book fixture.
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<bool>("append");
        QTest::newRow("original, template") << false << false;
        QTest::newRow("duplicate, template") << true << false;
        QTest::newRow("original, begun book") << false << true;
        QTest::newRow("duplicate, begun book") << true << true;
    }
    void frdoColumnMap()
    {
        requireOpenpyxl();
        QFETCH(bool, duplicate);
        QFETCH(bool, append);
        // Five graduates, of whom four are written: the nameless one at index 3 is skipped, so the
        // fifth takes its place.
        const QVector<TPupil> pupils{graduate(QStringLiteral("Де_Ла_Торре Мария Хосе Луиса"), 1),  // four parts
                                     graduate(QStringLiteral("Ким Ирина"), 2),                      // two parts
                                     graduate(QStringLiteral("Мадонна"), 3, QString()),            // one part, no SNILS
                                     graduate(QString(), 4),                                       // no name: left out
                                     graduate(QStringLiteral("Сидоров  Пётр"), 5)};                // two spaces
        FrdoExport exporter(pupils, duplicate, kIssueDate, kGod);
        // The data tag goes into the file name, so each row leaves its own workbook in the
        // temporary folder.
        const QJsonObject report = exportAndRead(exporter, append ? fixture("frdo_begun.xlsx") : QString(),
                                                 QStringLiteral("frdo-%1.xlsx").arg(QTest::currentDataTag()));
        QVERIFY(!report.isEmpty());
        const SheetReport s = activeSheet(report);
        // Rows 2 to 10 of the begun book are filled and row 11 counts as taken although N holds
        // only spaces, so writing starts at row 12.
        const int first = append ? 12 : 2;  // row 11 holds spaces in N: taken
        const QVector<const TPupil *> written{&pupils[0], &pupils[1], &pupils[2], &pupils[4]};
        for (int i = 0; i < written.size(); ++i) {
            const int row = first + i;
            // Rows 12 to 14 of the begun book are prepared with values in A, C–E, K, P, S and T;
            // row 15, the fourth written, is not, so its kept values are empty.
            const bool prepared = append && row <= 14;
            checkFrdoRow(s, row, *written[i], duplicate, prepared ? QStringLiteral("s:Да") : QString(),
                         prepared ? QStringLiteral("s:Оставить") : QString(), prepared ? QStringLiteral("s:999") : QString());
            // A QCOMPARE inside checkFrdoRow returns only from that helper, so the failure is
            // checked here to stop at the first bad row and name it.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("row %1").arg(row)));
            // Columns the map never writes.
            QCOMPARE(s.at(row, 1), prepared ? QStringLiteral("s:Аттестат о среднем общем образовании") : QString());
            QCOMPARE(s.at(row, 6), QString());
            QCOMPARE(s.at(row, 11), prepared ? QStringLiteral("n:2013") : QString());
            QCOMPARE(s.at(row, 20), prepared ? QStringLiteral("s:Очная") : QString());
        }
        // The row after the four written ones has no surname, which shows the nameless graduate
        // took no row.
        QCOMPARE(s.at(first + 4, 14), QString());  // the nameless graduate got no row
    }

    // Appending keeps every row, formula, validation, name and sheet it did not write.
    void frdoAppendKeepsTheRest()
    {
        requireOpenpyxl();
        QString error;
        // The begun book is read once as is, to compare the export's output with it.
        const QJsonObject before = readBackWithOpenpyxl(fixture("frdo_begun.xlsx"), &error);
        QVERIFY2(!before.isEmpty(), qPrintable(error));
        const QVector<TPupil> pupils = classOf(3, 0);
        FrdoExport exporter(pupils, false, kIssueDate, kGod);
        const QJsonObject after = exportAndRead(exporter, fixture("frdo_begun.xlsx"), QStringLiteral("frdo-keeps.xlsx"));
        QVERIFY(!after.isEmpty());
        // The reference sheet and the defined names must come through unchanged, compared as whole
        // JSON values.
        QCOMPARE(after["sheets"].toObject()["Справка"], before["sheets"].toObject()["Справка"]);
        QCOMPARE(after["names"], before["names"]);
        const SheetReport a = activeSheet(after), b = activeSheet(before);
        QCOMPARE(a.list("validations"), b.list("validations"));
        // Rows 1 to 11, columns A to V, are the begun book's own rows and must stay cell for cell.
        for (int row = 1; row <= 11; ++row)
            for (int c = 1; c <= 22; ++c)
                QCOMPARE(a.at(row, c), b.at(row, c));
        QCOMPARE(a.at(2, 22), QStringLiteral("f:=SUM(K2:K10)"));
        // Three graduates fill rows 12 to 14, the first free rows.
        QCOMPARE(a.at(12, 14), QStringLiteral("s:Фамилия1"));
        QCOMPARE(a.at(14, 14), QStringLiteral("s:Фамилия3"));
        // Below the graduates, the rows the book holds get the duration formula; the empty
        // rows above a stray formatted cell far below do not.
        QCOMPARE(a.at(14, 13), QStringLiteral("f:=L14-K14"));
        QCOMPARE(a.at(15, 13), QString());
        QCOMPARE(a.at(4999, 13), QString());
        QCOMPARE(a.at(5000, 13), QStringLiteral("f:=L5000-K5000"));
        // maxRow stays 5000, so the export added no rows beyond the stray cell.
        QCOMPARE(a.json()["maxRow"].toInt(), 5000);
    }

    // With no graduates nothing reaches a graduate row, but M from the first free row on
    // receives the formula; with many more graduates than prepared rows the sheet grows and
    // the new rows keep the column formats.
    void frdoRowCounts_data()
    {
        // 340 graduates exceed the template's prepared rows, so the sheet has to grow.
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("more than prepared") << 340;
    }
    void frdoRowCounts()
    {
        requireOpenpyxl();
        QFETCH(int, count);
        const QVector<TPupil> pupils = classOf(count, 0);
        FrdoExport exporter(pupils, false, kIssueDate, kGod);
        ExportResult result;
        const QJsonObject report = exportAndRead(exporter, QString(), QStringLiteral("frdo-%1.xlsx").arg(count), &result);
        QVERIFY(!report.isEmpty());
        // firstRow is 2 even with no graduates, when lastRow becomes 1, one less than firstRow.
        QCOMPARE(result.firstRow, 2);
        QCOMPARE(result.lastRow, 1 + count);
        const SheetReport s = activeSheet(report);
        QCOMPARE(s.at(1, 14), QStringLiteral("s:Фамилия получателя"));
        // The template's prepared rows reach 301, so the formula must cover rows 2 to 301 with 0
        // or 1 graduate and rows 2 to 341 with 340.
        const int lastRow = qMax(count + 1, 301);
        for (int row = 2; row <= lastRow; ++row) {
            QCOMPARE(s.at(row, 13), QStringLiteral("f:=L%1-K%1").arg(row));
            QCOMPARE(s.at(row, 14), row <= count + 1 ? QStringLiteral("s:Фамилия%1").arg(row - 1) : QString());
            QCOMPARE(s.at(row, 2), row <= count + 1 ? QStringLiteral("s:Оригинал") : QString());
        }
        QCOMPARE(s.at(lastRow + 1, 13), QString());
        // The last checked row is row 301 or, with 340 graduates, the added row 341, whose H must
        // still be text.
        QCOMPARE(s.format(lastRow, 8), QStringLiteral("@"));     // text stays text in added rows
        QCOMPARE(s.format(lastRow, 9), QStringLiteral("mm-dd-yy"));  // dates stay dates
        QCOMPARE(s.json()["freeze"].toString(), QStringLiteral("A2"));
    }

    // The registration book from its template for 0 to 30 subjects: the header of subjects,
    // one row per graduate, frames and centring on the graduates' block only.
    void regBookFromTemplate_data()
    {
        // Subject count and graduate count per case; "no graduates" checks the header and frames
        // with nothing written below.
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("graduates");
        QTest::newRow("no graduates") << 3 << 0;
        QTest::newRow("1 subject") << 1 << 2;
        QTest::newRow("2 subjects") << 2 << 2;
        QTest::newRow("3 subjects") << 3 << 2;
        QTest::newRow("30 subjects") << 30 << 4;
    }
    void regBookFromTemplate()
    {
        requireOpenpyxl();
        QFETCH(int, subjects);
        QFETCH(int, graduates);
        const QVector<TPupil> pupils = classOf(graduates, subjects);
        const QStringList names = subjectsOf(subjects);
        RegBookExport exporter(pupils, names);
        const QJsonObject report = exportAndRead(exporter, QString(), QStringLiteral("regbook-%1-%2.xlsx").arg(subjects).arg(graduates));
        QVERIFY(!report.isEmpty());
        const SheetReport s = activeSheet(report);
        // Subjects start in column E, so the last subject column is 4 + subjects.
        const int lastcol = 4 + subjects;
        // With one subject lastcol is 5 but the block stays 6 columns wide, because the template's
        // column F stays.
        const int width = qMax(lastcol, 6);  // the template's second subject column stays
        QCOMPARE(s.at(2, 1), QStringLiteral("s:Рег. номер"));
        for (int k = 0; k < subjects; ++k)
            QCOMPARE(s.at(2, 5 + k), QStringLiteral("s:") + names[k]);
        // The first column after the last subject has no header.
        QCOMPARE(s.at(2, lastcol + 1), QString());
        // The second merge spans E1 to the block's last column: E1:F1 for 1 or 2 subjects, E1:AH1
        // for 30, column 34 being AH.
        QCOMPARE(s.list("merged"), (QStringList{QStringLiteral("A1:D1"), QStringLiteral("E1:%1").arg(CellAddress::name(1, width))}));
        // The block's last column, added for 30 subjects, must be as wide as the template's 12.
        QCOMPARE(s.width(CellAddress::columnName(width)), 12.0);  // inserted columns are as wide
        for (int i = 0; i < graduates; ++i) {
            const int row = 3 + i;
            const TPupil &p = pupils[i];
            QCOMPARE(s.at(row, 1), QStringLiteral("s:") + p.RegNum);
            QCOMPARE(s.at(row, 2), QStringLiteral("s:") + p.FIO);
            QCOMPARE(s.at(row, 3), QStringLiteral("d:") + iso(p.Birthday));
            QCOMPARE(s.at(row, 4), QStringLiteral("s:") + p.AttNumber);
            for (int k = 0; k < subjects; ++k)
                QCOMPARE(s.at(row, 5 + k), p.Marks[k].isEmpty() ? QString() : QStringLiteral("s:") + p.Marks[k]);
            QCOMPARE(s.at(row, width + 1), QString());
            // Every column of the block is framed, but only the subject columns E to lastcol must
            // be centred, so F with one subject is only framed.
            for (int c = 1; c <= width; ++c) {
                QVERIFY2(s.bordered(row, c), qPrintable(CellAddress::name(row, c)));
                if (c >= 5 && c <= lastcol)
                    QVERIFY2(s.centred(row, c), qPrintable(CellAddress::name(row, c)));
            }
            QVERIFY(!s.bordered(row, width + 1));
        }
        // Row 3 + graduates is the first row below the block; with no graduates that is row 3
        // itself.
        QVERIFY(!s.bordered(3 + graduates, 1));  // nothing below the graduates is framed
        // The panes freeze at C3: two header rows and the number and name columns.
        QCOMPARE(s.json()["freeze"].toString(), QStringLiteral("C3"));
    }

    // Appending below rows 3–7: row 2 takes the current subjects, the rest stays.
    void regBookAppend()
    {
        requireOpenpyxl();
        QString error;
        // The begun book is read once as is, to compare the rows it already holds.
        const QJsonObject before = readBackWithOpenpyxl(fixture("regbook_begun.xlsx"), &error);
        QVERIFY2(!before.isEmpty(), qPrintable(error));
        const QVector<TPupil> pupils = classOf(2, 3);
        RegBookExport exporter(pupils, subjectsOf(3));
        const QJsonObject after = exportAndRead(exporter, fixture("regbook_begun.xlsx"), QStringLiteral("regbook-append.xlsx"));
        QVERIFY(!after.isEmpty());
        QCOMPARE(after["sheets"].toObject()["Справка"], before["sheets"].toObject()["Справка"]);
        const SheetReport a = activeSheet(after), b = activeSheet(before);
        QCOMPARE(a.list("validations"), b.list("validations"));
        // Row 2 takes the three current subjects in E to G, whatever the book had there.
        QCOMPARE(a.at(2, 5), QStringLiteral("s:Предмет 1"));
        QCOMPARE(a.at(2, 7), QStringLiteral("s:Предмет 3"));
        // The five graduates already in the book, rows 3 to 7 across A to H, must stay cell for
        // cell.
        for (int row = 3; row <= 7; ++row)
            for (int c = 1; c <= 8; ++c)
                QCOMPARE(a.at(row, c), b.at(row, c));
        // The book's own formula in H3 survives the export.
        QCOMPARE(a.at(3, 8), QStringLiteral("f:=E3+F3"));
        // New graduates start at row 8; with two of them row 10 stays empty.
        QCOMPARE(a.at(8, 2), QStringLiteral("s:Фамилия1 Имя1 Отчество1"));
        // Row 9 is the second pupil, and G is the third subject, so G9 holds Marks[2].
        QCOMPARE(a.at(9, 7), QStringLiteral("s:") + pupils[1].Marks[2]);
        QCOMPARE(a.at(10, 2), QString());
        // Column H of a new row is framed like the book's rows, although it is not a subject
        // column here.
        QVERIFY(a.bordered(9, 8));
        QVERIFY(a.centred(9, 7));
    }

    // A subject list longer than a begun book's subject columns adds columns formatted like
    // its last one instead of failing.
    void regBookAppendWiderThanTheBook()
    {
        requireOpenpyxl();
        // Twelve subjects need columns E to P, more than the begun book's subject columns.
        const QVector<TPupil> pupils = classOf(1, 12);
        RegBookExport exporter(pupils, subjectsOf(12));
        const QJsonObject report = exportAndRead(exporter, fixture("regbook_begun.xlsx"), QStringLiteral("regbook-wide.xlsx"));
        QVERIFY(!report.isEmpty());
        const SheetReport s = activeSheet(report);
        // Column 16 is P, where the twelfth subject lands; its header is in row 2 and the mark in
        // row 8, the first free row.
        QCOMPARE(s.at(2, 16), QStringLiteral("s:Предмет 12"));
        QCOMPARE(s.at(8, 16), QStringLiteral("s:") + pupils[0].Marks[11]);
        QVERIFY(s.bordered(8, 16));
    }

    // Texts that look like numbers stay texts; dates are date cells; M is a formula.
    void typesOfCells()
    {
        requireOpenpyxl();
        TPupil p = graduate(QStringLiteral("Иванов Иван Иванович"), 9);
        // Fourteen digits, leading zeros and a digits-only SNILS are the texts a spreadsheet would
        // most easily take for numbers.
        p.AttNumber = QStringLiteral("12345678901234");
        p.RegNum = QStringLiteral("0012");
        p.SNILS = QStringLiteral("11223344595");
        const QVector<TPupil> pupils{p};
        FrdoExport frdo(pupils, false, kIssueDate, kGod);
        const SheetReport f = activeSheet(exportAndRead(frdo, QString(), QStringLiteral("types-frdo.xlsx")));
        QCOMPARE(f.at(2, 8), QStringLiteral("s:12345678901234"));
        QCOMPARE(f.at(2, 10), QStringLiteral("s:0012"));
        // The year column holds a text "2025", not a number.
        QCOMPARE(f.at(2, 12), QStringLiteral("s:2025"));
        QCOMPARE(f.at(2, 18), QStringLiteral("s:11223344595"));
        QCOMPARE(f.at(2, 9), QStringLiteral("d:2025-06-25"));
        QCOMPARE(f.at(2, 17), QStringLiteral("d:") + iso(p.Birthday));
        const QStringList subjects{QStringLiteral("Алгебра")};
        RegBookExport book(pupils, subjects);
        const SheetReport r = activeSheet(exportAndRead(book, QString(), QStringLiteral("types-regbook.xlsx")));
        // In the registration book the attestat number is column D and the registration number
        // column A.
        QCOMPARE(r.at(3, 4), QStringLiteral("s:12345678901234"));
        QCOMPARE(r.at(3, 1), QStringLiteral("s:0012"));
        QCOMPARE(r.at(3, 3), QStringLiteral("d:") + iso(p.Birthday));
    }

    // LibreOffice opens both workbooks, shows the numbers as typed and calculates M.
    void libreOfficeShowsTheValues()
    {
        // This test does not need openpyxl: the workbooks are saved directly and converted to CSV
        // by LibreOffice.
        if (!hasLibreOffice())
            QSKIP("LibreOffice is not installed");
        TPupil p = graduate(QStringLiteral("Иванов Иван Иванович"), 9);
        p.AttNumber = QStringLiteral("12345678901234");
        p.Marks = QStringList{QStringLiteral("5"), QStringLiteral("зачтено")};
        const QVector<TPupil> pupils{p};
        QTemporaryDir lo;
        QString error;

        const QString frdoFile = m_dir.filePath(QStringLiteral("lo-frdo.xlsx"));
        {
            RecordedProgress progress;
            ExportResult result = FrdoExport(pupils, false, kIssueDate, kGod).run(QString(), progress);
            QCOMPARE(result.outcome, ExportResult::Done);
            result.workbook->saveAs(frdoFile);
        }
        // CSV rows and fields are 0-based: frdo[1] is sheet row 2, and value(7) is column H, empty
        // when the row is shorter.
        const QList<QStringList> frdo = shownByLibreOffice(frdoFile, lo.path(), &error);
        QVERIFY2(frdo.size() > 3, qPrintable(error));
        QCOMPARE(frdo[1].value(7), QStringLiteral("12345678901234"));
        QCOMPARE(frdo[1].value(11), QStringLiteral("2025"));
        // K is never written for this graduate, so =L2-K2 with L = 2025 shows 2025.
        QCOMPARE(frdo[1].value(12), QStringLiteral("2025"));  // =L2-K2 with K still empty
        QCOMPARE(frdo[1].value(13), QStringLiteral("Иванов"));
        // Row 3 holds no graduate, only the formula, so it shows 0.
        QCOMPARE(frdo[2].value(12), QStringLiteral("0"));     // a prepared row: the formula alone

        const QString bookFile = m_dir.filePath(QStringLiteral("lo-regbook.xlsx"));
        {
            RecordedProgress progress;
            ExportResult result = RegBookExport(pupils, {QStringLiteral("Математика"), QStringLiteral("Физкультура")})
                                      .run(QString(), progress);
            QCOMPARE(result.outcome, ExportResult::Done);
            result.workbook->saveAs(bookFile);
        }
        // The output folder is emptied and recreated, so the second conversion starts in an empty
        // folder like the first.
        QDir(lo.path()).removeRecursively();
        QDir().mkpath(lo.path());
        const QList<QStringList> book = shownByLibreOffice(bookFile, lo.path(), &error);
        QVERIFY2(book.size() > 3, qPrintable(error));
        // book[1] is row 2, the header; mid(4, 2) takes columns E and F, the two subjects.
        QCOMPARE(book[1].mid(4, 2), (QStringList{QStringLiteral("Математика"), QStringLiteral("Физкультура")}));
        // book[2] is row 3, the single graduate; column D shows all 14 digits.
        QCOMPARE(book[2].value(3), QStringLiteral("12345678901234"));
        QCOMPARE(book[2].mid(4, 2), (QStringList{QStringLiteral("5"), QStringLiteral("зачтено")}));
    }

    // Failures and stops end with a message or silently, and never touch the chosen file.
    void failuresAndStops_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("stopAt");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        // The read-only message is a template whose %1 is the refused extension.
        const QString readOnly = SpreadsheetMessages::kReadOnlyFormat;
        // A missing source hashes empty before and after, so the unchanged-file check holds there
        // too.
        QTest::newRow("missing file") << fixture("absent.xlsx") << 0 << int(ExportResult::Failed)
                                      << QStringLiteral("Файл шаблона не найден!");
        QTest::newRow(".ods refused") << QString(qEnvironmentVariable("BLANKOMAT_TEST_DATA") + "/excel/grade_lo.ods")
                                      << 0 << int(ExportResult::Failed) << readOnly.arg(QStringLiteral(".ods"));
        QTest::newRow(".xls refused") << QString(qEnvironmentVariable("BLANKOMAT_TEST_DATA") + "/excel/grade_lo.xls")
                                      << 0 << int(ExportResult::Failed) << readOnly.arg(QStringLiteral(".xls"));
        // An existing file that is not a workbook fails with its own message, unlike a missing
        // one.
        QTest::newRow("not a workbook") << fixture("read_export.py") << 0 << int(ExportResult::Failed)
                                        << QStringLiteral("Не удалось открыть шаблон!");
        // stopAt counts calls to stopRequested: 1 stops right after opening, 4 in the middle of
        // the rows.
        QTest::newRow("stop after opening") << fixture("frdo_begun.xlsx") << 1 << int(ExportResult::Stopped) << QString();
        QTest::newRow("stop in the rows") << fixture("frdo_begun.xlsx") << 4 << int(ExportResult::Stopped) << QString();
        // For three graduates 7 is expected to be the last check the export makes, so 8 never
        // matches and the run finishes.
        QTest::newRow("stop at the end") << fixture("frdo_begun.xlsx") << 7 << int(ExportResult::Stopped) << QString();
        QTest::newRow("no stop") << fixture("frdo_begun.xlsx") << 8 << int(ExportResult::Done)
                                 << FrdoExport::success();
    }
    void failuresAndStops()
    {
        QFETCH(QString, source);
        QFETCH(int, stopAt);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        const QByteArray before = fileHash(source);
        const QVector<TPupil> pupils = classOf(3, 0);
        RecordedProgress progress(stopAt);
        const ExportResult result = FrdoExport(pupils, false, kIssueDate, kGod).run(source, progress);
        QCOMPARE(int(result.outcome), outcome);
        // startsWith lets the actual message go on after the expected text; the stop rows expect
        // an empty message, which any message starts with.
        QVERIFY2(result.message.startsWith(message), qPrintable(result.message));
        // Only a finished run hands back a workbook; failures and stops leave it null.
        QCOMPARE(bool(result.workbook), result.outcome == ExportResult::Done);
        // The source is never written, not even by a finished run, whose workbook is only saved
        // elsewhere.
        QCOMPARE(fileHash(source), before);
        // The first status is always the preparing one, even when the run fails at once.
        QCOMPARE(progress.statuses.value(0), WorkbookExport::preparingStatus());
    }

    // The whole road: a grade sheet written by LibreOffice, imported, then both exports.
    void proposedNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("frdo");
        QTest::addColumn<QString>("regbook");
        // With no chosen file, both names are formed from the grade sheet's folder and name; a
        // chosen book keeps its path, an .xltx template becomes .xlsx, and an .xlsm book keeps its
        // extension.
        QTest::newRow("template") << QString() << "/school/ФРДО 11а.xlsx" << "/school/Книга регистрации 11а.xlsx";
        QTest::newRow("begun book") << "/books/frdo.xlsx" << "/books/frdo.xlsx" << "/books/frdo.xlsx";
        QTest::newRow("downloaded template") << "/books/шаблон.xltx" << "/books/шаблон.xlsx" << "/books/шаблон.xlsx";
        QTest::newRow("book with macros") << "/books/m.xlsm" << "/books/m.xlsm" << "/books/m.xlsm";
    }
    void proposedNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, frdo);
        QFETCH(QString, regbook);
        const QVector<TPupil> none;
        const QStringList noSubjects;
        // proposedFileName needs no pupils or subjects, so empty lists are enough.
        QCOMPARE(FrdoExport(none, false, kIssueDate, kGod).proposedFileName(chosen, "/school/11а.xlsx"), frdo);
        QCOMPARE(RegBookExport(none, noSubjects).proposedFileName(chosen, "/school/11а.xlsx"), regbook);
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestExports)
#include "tst_exports.moc"
