/*
 * Runs the built program as a separate process and checks what it does from the command line. It
 * covers --check on grade sheets with planted faults, the two exports read back cell by cell,
 * --version and --help, and the exit status and single error line for each rejected argument or
 * file. Sheets start from cleanClass, take Change edits, and are written through the Python
 * helper. runProgram collects status, standard output and standard error. problemKeys reduces each
 * problem line to row, field and severity, so expected lists do not depend on message wording.
 * Issue dates come from settings stores saved with SettingsStore into folders handed to
 * runProgram.
 */
#include "../export/ExportReadBack.h"
#include "ProgramRun.h"

#include "app/SettingsStore.h"
#include "util/AppInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The program run from the command line: the class check of grade sheets written by another
// program (openpyxl), the two exports read back cell by cell, the version, the help and the
// complaints about bad arguments and files.

namespace {

using namespace programrun;

// Three graduates without a fault: registration number, name, blank number, birth date,
// SNILS, two marks.
QList<Row> cleanClass()
{
    // Column order, as check_data's field names and the exports' comparisons use it: registration
    // number, name, blank number, birth date, SNILS, then the Russian language and mathematics
    // marks. Blank numbers run consecutively, so most edits to column 2 break the sequence.
    return {
        {"1", "Акимов Андрей Петрович", "78240000000101", "2008-03-01", "112-233-445 95", "5", "4"},
        {"2", "Борисова Вера Ивановна", "78240000000102", "2008-04-02", "223-344-556 39", "4", "4"},
        {"3", "Волков Глеб Сергеевич", "78240000000103", "2008-05-03", "334-455-667 84", "3", "5"},
    };
}

// One planted change: graduate (0-based), column (as in Row), new cell text.
struct Change
{
    // 0-based index into cleanClass; the graduate's sheet row is this plus 3.
    int graduate;
    int column;
    QString value;
};

} // namespace

// Lets QTest::addColumn and QFETCH carry a QList<Change> column.
Q_DECLARE_METATYPE(QList<Change>)

namespace {

bool writeSheet(const QString &path, const QList<Row> &rows)
{
    // Binds the helper script, found beside the test through QFINDTESTDATA.
    return programrun::writeSheet(QFINDTESTDATA("write_grade_sheet.py"), path, rows);
}

// "row|field|severity" of each output line, the problem's text left out.
QStringList problemKeys(const QString &out)
{
    // On empty output the list stays empty, which matches a clean class.
    QStringList keys;
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        // Any line of another shape turns the result into one "malformed line" entry, which no
        // expected list contains. The comparison then fails and shows the line.
        if (parts.size() != 4)
            return {QStringLiteral("malformed line: ") + line};
        // Part 1 is dropped, and part 3 is cut at its first colon, so "ошибка: …" becomes
        // "ошибка".
        keys.append(parts[0] + u'|' + parts[2] + u'|' + parts[3].section(u':', 0, 0));
    }
    return keys;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without the interpreter or openpyxl no sheet can be written, so every test is skipped
        // rather than failed.
        if (!QFileInfo::exists(pythonPath) || QProcess::execute(pythonPath, {"-c", "import openpyxl"}) != 0)
            QSKIP("python3-openpyxl is not installed");
        // The program under test must be built and executable; the message names the path looked
        // for.
        QVERIFY2(QFileInfo(programPath()).isExecutable(), qPrintable(programPath()));
        QVERIFY(m_dir.isValid());
    }

    void check_data()
    {
        QTest::addColumn<QList<Change>>("changes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("problems");

        // Maps a graduate to the sheet row the program reports: graduate 1 becomes row 4.
        const auto row = [](int graduate, const char *field, const char *severity) {
            return QString::number(graduate + 3) + u'|' + QString::fromUtf8(field) + u'|' + QString::fromUtf8(severity);
        };
        const char *number = "Номер аттестата";
        const char *name = "ФИО";
        const char *birth = "Дата рождения";
        const char *russian = "Отметка: Русский язык";

        // In these rows the status is 2 whenever an error is listed, 1 when only warnings are, and
        // 0 when nothing is.
        QTest::newRow("clean") << QList<Change>{} << 0 << QStringList{};
        // A credited mark written as text and an "оглы" particle in a name both pass.
        QTest::newRow("credited text and a patronymic particle")
            << QList<Change>{{1, 5, "зачтено"}, {2, 1, "Мамедов Али Гусейн оглы"}} << 0 << QStringList{};

        QTest::newRow("number missing") << QList<Change>{{1, 2, ""}} << 2 << QStringList{row(1, number, "ошибка")};
        QTest::newRow("number of 13 digits")
            << QList<Change>{{1, 2, "7824000000102"}} << 2 << QStringList{row(1, number, "ошибка")};
        // Graduate 2 takes graduate 1's number; the duplicate is reported on the later graduate
        // only.
        QTest::newRow("number twice")
            << QList<Change>{{2, 2, "78240000000102"}} << 2 << QStringList{row(2, number, "ошибка")};
        // Number 105 follows 102, which skips values, and this counts as a warning, not an error.
        QTest::newRow("gap in the numbers")
            << QList<Change>{{2, 2, "78240000000105"}} << 1 << QStringList{row(2, number, "предупреждение")};
        // After the swap, 103 comes before 102; only graduate 1 is reported.
        QTest::newRow("two blanks swapped")
            << QList<Change>{{1, 2, "78240000000103"}, {2, 2, "78240000000102"}} << 1
            << QStringList{row(1, number, "предупреждение")};
        // An extra digit in the middle keeps the length at 14 but jumps the sequence, which gives
        // a warning.
        QTest::newRow("one number typed too high")
            << QList<Change>{{1, 2, "78240000001102"}} << 1 << QStringList{row(1, number, "предупреждение")};

        QTest::newRow("registration number missing")
            << QList<Change>{{1, 0, ""}} << 2 << QStringList{row(1, "Регистрационный номер", "ошибка")};
        QTest::newRow("registration number twice")
            << QList<Change>{{2, 0, "1"}} << 2 << QStringList{row(2, "Регистрационный номер", "ошибка")};

        QTest::newRow("SNILS too short") << QList<Change>{{1, 4, "123-45"}} << 2 << QStringList{row(1, "СНИЛС", "ошибка")};
        // Differs from the clean value only in its last digit.
        QTest::newRow("SNILS control number")
            << QList<Change>{{1, 4, "223-344-556 38"}} << 2 << QStringList{row(1, "СНИЛС", "ошибка")};
        // Graduate 0's SNILS without separators is still caught as a repeat, so the comparison
        // ignores the separators.
        QTest::newRow("SNILS twice, other shape")
            << QList<Change>{{2, 4, "11223344595"}} << 2 << QStringList{row(2, "СНИЛС", "ошибка")};

        QTest::newRow("one-word name") << QList<Change>{{1, 1, "Борисова"}} << 2 << QStringList{row(1, name, "ошибка")};
        // The "o" here is a Latin letter among Cyrillic ones and looks the same.
        QTest::newRow("Latin o inside a Russian name")
            << QList<Change>{{1, 1, "Бoрисова Вера Ивановна"}} << 2 << QStringList{row(1, name, "ошибка")};
        QTest::newRow("Latin c in the patronymic")
            << QList<Change>{{0, 1, "Акимов Андрей Петрoвич"}} << 2 << QStringList{row(0, name, "ошибка")};
        // A doubled space is only a warning; the other name faults are errors.
        QTest::newRow("doubled space")
            << QList<Change>{{1, 1, "Борисова  Вера Ивановна"}} << 1 << QStringList{row(1, name, "предупреждение")};
        QTest::newRow("lower-case first letter")
            << QList<Change>{{1, 1, "Борисова вера Ивановна"}} << 2 << QStringList{row(1, name, "ошибка")};

        QTest::newRow("birth date missing") << QList<Change>{{1, 3, ""}} << 2 << QStringList{row(1, birth, "ошибка")};
        QTest::newRow("birth date not a date")
            << QList<Change>{{1, 3, "весной"}} << 2 << QStringList{row(1, birth, "ошибка")};
        QTest::newRow("zero date") << QList<Change>{{1, 3, "<zero>"}} << 2 << QStringList{row(1, birth, "ошибка")};
        // An age far from usual is a warning, not an error.
        QTest::newRow("eleven years old")
            << QList<Change>{{1, 3, "2015-01-01"}} << 1 << QStringList{row(1, birth, "предупреждение")};
        QTest::newRow("forty years old")
            << QList<Change>{{1, 3, "1986-01-01"}} << 1 << QStringList{row(1, birth, "предупреждение")};

        QTest::newRow("mark missing") << QList<Change>{{1, 5, ""}} << 2 << QStringList{row(1, russian, "ошибка")};
        QTest::newRow("mark above the scale") << QList<Change>{{1, 5, "7"}} << 2 << QStringList{row(1, russian, "ошибка")};
        QTest::newRow("mark not a mark") << QList<Change>{{1, 5, "хор"}} << 2 << QStringList{row(1, russian, "ошибка")};
        // An unsatisfactory mark is an error, like a missing or non-mark value.
        QTest::newRow("unsatisfactory mark") << QList<Change>{{1, 5, "2"}} << 2 << QStringList{row(1, russian, "ошибка")};
        QTest::newRow("not credited")
            << QList<Change>{{1, 5, "не зачтено"}} << 2 << QStringList{row(1, russian, "ошибка")};

        // Names are measured in the title page's 18 pt against its right half (100 mm of room).
        QTest::newRow("long usual names fit")
            << QList<Change>{{1, 1, "Константинопольская Александра Константиновна"}} << 0 << QStringList{};
        QTest::newRow("given names run past their line")
            << QList<Change>{{1, 1, "Борисова Вера-Александра-Анастасия Константиновна"}} << 2
            << QStringList{row(1, name, "ошибка")};

        // Problems come graduate by graduate in row order, not in the order the changes are
        // listed; the one-word lower-case name gives two name entries.
        QTest::newRow("every fault listed, graduate by graduate")
            << QList<Change>{{2, 1, "волков"}, {0, 5, "2"}, {2, 4, "123"}} << 2
            << QStringList{row(0, russian, "ошибка"), row(2, name, "ошибка"), row(2, name, "ошибка"),
                           row(2, "СНИЛС", "ошибка")};
    }

    void check()
    {
        QFETCH(QList<Change>, changes);
        QFETCH(int, status);
        QFETCH(QStringList, problems);

        // Each data row starts from a fresh copy of the clean class.
        QList<Row> rows = cleanClass();
        for (const Change &change : changes)
            rows[change.graduate][change.column] = change.value;
        // Naming the file after the data tag keeps each row's sheet apart in the shared folder.
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".xlsx");
        QVERIFY(writeSheet(path, rows));

        // No settings folder is passed here, unlike the tests that need an issue date.
        const Run run = runProgram({"--check", path});
        QCOMPARE(problemKeys(run.out), problems);
        QCOMPARE(run.status, status);
        // Problems go to standard output only; a check with faults still writes nothing to
        // standard error.
        QCOMPARE(run.err, QString());
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errorPart");

        // Status 3 marks sheets that cannot be read as grade sheets; 4 marks bad arguments.
        QTest::newRow("missing sheet") << QStringList{"--check", "/nonexistent/ведомость.xlsx"} << 3
                                       << "/nonexistent/ведомость.xlsx";
        // An empty errorPart is contained in any text, so such rows check only the prefix, the
        // single line and that some message follows.
        QTest::newRow("not a workbook") << QStringList{"--check", "<garbage>"} << 3 << "";
        QTest::newRow("not a grade sheet") << QStringList{"--check", "<plain workbook>"} << 3 << "неверный формат";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 4 << "bogus";
        QTest::newRow("check without a file") << QStringList{"--check"} << 4 << "check";
        // The second path is the one the message must name.
        QTest::newRow("two sheets") << QStringList{"--check", "<clean>", "другая.xlsx"} << 4 << "другая.xlsx";
    }

    // One line on standard error, nothing on standard output.
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, errorPart);

        // Placeholders become files made here: bytes that are no workbook, a workbook without the
        // grade-sheet layout, and a clean sheet.
        for (QString &argument : arguments) {
            if (argument == "<garbage>") {
                argument = m_dir.filePath("garbage.xlsx");
                QFile file(argument);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("not a zip at all");
            } else if (argument == "<plain workbook>") {
                argument = m_dir.filePath("plain.xlsx");
                QVERIFY(QProcess::execute(pythonPath, {"-c", "import openpyxl, sys; wb = openpyxl.Workbook(); "
                                                             "ws = wb.active; ws['A1'] = 'Список'; "
                                                             "[ws.cell(row=2, column=c, value='*') for c in range(1, 5)]; "
                                                             "wb.save(sys.argv[1])",
                                                       argument})
                        == 0);
            } else if (argument == "<clean>") {
                argument = m_dir.filePath("clean-for-arguments.xlsx");
                QVERIFY(writeSheet(argument, cleanClass()));
            }
        }
        const Run run = runProgram(arguments);
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, QString());
        // Exactly one newline means the error is a single line.
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY2(run.err.startsWith("Бланкомат: "), qPrintable(run.err));
        QVERIFY2(run.err.contains(errorPart), qPrintable(run.err));
        // Something must follow the prefix, which matters where errorPart is empty.
        QVERIFY(run.err.trimmed().size() > QStringLiteral("Бланкомат:").size());
    }

    // The issue date comes from the settings store the window keeps, in the folder that
    // BLANKOMAT_APPDATA names: twenty years on, every graduate of the clean class is too old.
    void issueDateFromTheSettingsStore()
    {
        // Issue date 2045-06-20 against births in March to May 2008 makes each graduate 37 full
        // years old, past the age range.
        const QString folder = m_dir.filePath("appdata-later");
        QVERIFY(QDir().mkpath(folder));
        blankomat::StoredSettings settings;
        settings.IssueDate = QDate(2045, 6, 20);
        QVERIFY(blankomat::SettingsStore(folder).save(settings));
        const QString sheet = m_dir.filePath("clean-later.xlsx");
        QVERIFY(writeSheet(sheet, cleanClass()));

        const Run run = runProgram({"--check", sheet}, folder);
        // Sheet rows 3 to 5 are the three graduates.
        QCOMPARE(problemKeys(run.out), (QStringList{"3|Дата рождения|предупреждение", "4|Дата рождения|предупреждение",
                                                    "5|Дата рождения|предупреждение"}));
        QVERIFY2(run.out.contains("37 полных лет"), qPrintable(run.out));
        // Warnings alone give status 1.
        QCOMPARE(run.status, 1);
    }

    // A class filled into the program's own grade-sheet template, with long usual names, every
    // subject, a project and both courses, and a school written on the lines it prints on: with
    // the default layout and fonts nothing runs past its line.
    void templateClassIsClean()
    {
        const QString folder = m_dir.filePath("appdata-school");
        QVERIFY(QDir().mkpath(folder));
        blankomat::StoredSettings settings;
        settings.IssueDate = QDate(2025, 6, 20);
        // The line breaks put each part of the name on its own printed line.
        settings.SchoolName = QStringLiteral("Муниципальное бюджетное общеобразовательное\nучреждение «Средняя "
                                             "общеобразовательная\nшкола № 12 с углублённым изучением\nотдельных "
                                             "предметов»");
        settings.sTown = QStringLiteral("город Калуга, Калужская область");
        settings.Director = QStringLiteral("Петрова А.В.");
        QVERIFY(blankomat::SettingsStore(folder).save(settings));

        const QString sheet = m_dir.filePath("template-class.xlsx");
        // Loads the template, clears its template flag so it saves as a workbook, and fills rows 3
        // to 5. Blank numbers run 101 to 103, and column 4 holds a real date with a date format.
        const QString script = QStringLiteral(R"(
import datetime, openpyxl, sys
wb = openpyxl.load_workbook(sys.argv[1])
wb.template = False
ws = wb.active
names = ["Константинопольская Александра Константиновна", "Римский-Корсаков Святослав Владимирович",
         "Мамедов Али Гусейн оглы"]
snils = ["112-233-445 95", "223-344-556 39", "334-455-667 84"]
for i, name in enumerate(names):
    r = 3 + i
    row = [str(i + 1), name, "7824000000010%d" % (i + 1), None, snils[i], None] + ["5"] * 17 + [None, "5",
           "Экология родного края", None, "зачтено", "зачтено"]
    for c, v in enumerate(row, start=1):
        if v is not None:
            ws.cell(row=r, column=c, value=v)
    ws.cell(row=r, column=4, value=datetime.date(2008, 3, 1)).number_format = "DD.MM.YYYY"
wb.save(sys.argv[2])
)");
        // The template is taken from the folder that BLANKOMAT_EXE_DIR names.
        const QString templatePath = qEnvironmentVariable("BLANKOMAT_EXE_DIR") + QStringLiteral("/Шаблон Оценочная ведомость.xltx");
        QCOMPARE(QProcess::execute(pythonPath, {"-c", script, templatePath, sheet}), 0);

        const Run run = runProgram({"--check", sheet}, folder);
        // A clean class gives empty output, empty error and status 0.
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
    }

    // The exports write what the window's exports write, with the issue date and year of the
    // settings store, into a new book from the template or below the rows of a begun one.
    void exports_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("begun");  // the book appended to, empty for the template
        // The first data row written: after the header for a template, after the existing rows for
        // a begun book.
        QTest::addColumn<int>("firstRow");
        QTest::newRow("FRDO from the template") << "--export-frdo" << "" << 2;
        QTest::newRow("FRDO appended to a begun book") << "--export-frdo" << "frdo_begun.xlsx" << 12;
        QTest::newRow("registration book from the template") << "--export-regbook" << "" << 3;
        QTest::newRow("registration book appended") << "--export-regbook" << "regbook_begun.xlsx" << 8;
    }

    void exports()
    {
        QFETCH(QString, action);
        QFETCH(QString, begun);
        QFETCH(int, firstRow);
        // The store gives 2025-06-20 and 2025, which the FRDO rows must show in columns 9 and 12.
        const QString folder = exportSettings();
        const QString sheet = m_dir.filePath("export-class.xlsx");
        QVERIFY(writeSheet(sheet, cleanClass()));
        const QString output = m_dir.filePath(QStringLiteral("export-%1.xlsx").arg(QTest::currentDataTag()));
        QStringList arguments{action, sheet, "--output", output};
        if (!begun.isEmpty())
            arguments << "--append" << blankomat::testing::exportScript(begun);

        const Run run = runProgram(arguments, folder);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // The summary names the output and the rows filled: three graduates from row 2 give
        // "строки 2–4".
        QCOMPARE(run.out, QStringLiteral("%1: выпускников 3, строки %2–%3\n").arg(output).arg(firstRow).arg(firstRow + 2));

        QString error;
        const QJsonObject report = blankomat::testing::readBackWithOpenpyxl(output, &error);
        QVERIFY2(!report.isEmpty(), qPrintable(error));
        // Only the workbook's active sheet is checked.
        const blankomat::testing::SheetReport s(report["sheets"].toObject()[report["active"].toString()].toObject());
        const QList<Row> graduates = cleanClass();
        for (int i = 0; i < graduates.size(); ++i) {
            const Row &g = graduates[i];
            const int r = firstRow + i;
            if (action == "--export-frdo") {
                // Each cell reads back with a type prefix, "s:" for text and "d:" for a date.
                QCOMPARE(s.at(r, 2), QStringLiteral("s:Оригинал"));
                QCOMPARE(s.at(r, 8), "s:" + g[2]);
                QCOMPARE(s.at(r, 9), QStringLiteral("d:2025-06-20"));
                QCOMPARE(s.at(r, 10), "s:" + g[0]);
                QCOMPARE(s.at(r, 12), QStringLiteral("s:2025"));
                // Sheet columns 14 and 16 hold the first and third words of the name.
                QCOMPARE(s.at(r, 14), "s:" + g[1].section(u' ', 0, 0));
                QCOMPARE(s.at(r, 16), "s:" + g[1].section(u' ', 2, 2));
                QCOMPARE(s.at(r, 17), "d:" + g[3]);
                QCOMPARE(s.at(r, 18), "s:" + g[4]);
            } else {
                // The regbook header row carries the subject names above the mark columns 5 and 6.
                QCOMPARE(s.at(2, 5), QStringLiteral("s:Русский язык"));
                QCOMPARE(s.at(2, 6), QStringLiteral("s:Математика"));
                QCOMPARE(s.at(r, 1), "s:" + g[0]);
                QCOMPARE(s.at(r, 2), "s:" + g[1]);
                QCOMPARE(s.at(r, 3), "d:" + g[3]);
                QCOMPARE(s.at(r, 4), "s:" + g[2]);
                QCOMPARE(s.at(r, 5), "s:" + g[5]);
                QCOMPARE(s.at(r, 6), "s:" + g[6]);
            }
        }
    }

    // One line on standard error, nothing on standard output, and no file: neither the output
    // nor anything beside it.
    void exportFailures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errorPart");

        // Status 5 marks failures writing the output or opening the book appended to.
        QTest::newRow("missing sheet") << QStringList{"--export-frdo", "/nonexistent/в.xlsx", "--output", "<out>"} << 3
                                       << "/nonexistent/в.xlsx";
        QTest::newRow("not a grade sheet") << QStringList{"--export-regbook", "<garbage>", "--output", "<out>"} << 3
                                           << "";
        QTest::newRow("no output") << QStringList{"--export-frdo", "<sheet>"} << 4 << "--output";
        QTest::newRow("output without an export") << QStringList{"--check", "<sheet>", "--output", "<out>"} << 4
                                                  << "--output";
        QTest::newRow("two actions") << QStringList{"--export-frdo", "<sheet>", "--export-regbook", "<sheet>", "--output",
                                                    "<out>"}
                                     << 4 << "одно действие";
        QTest::newRow("missing begun book")
            << QStringList{"--export-regbook", "<sheet>", "--output", "<out>", "--append", "/nonexistent/книга.xlsx"} << 5
            << "/nonexistent/книга.xlsx";
        QTest::newRow("begun book not a workbook")
            << QStringList{"--export-regbook", "<sheet>", "--output", "<out>", "--append", "<garbage>"} << 5
            << "Не удалось открыть файл!";
        QTest::newRow("output folder missing")
            << QStringList{"--export-frdo", "<sheet>", "--output", "<dir>/нет/out.xlsx"} << 5 << "нет/out.xlsx";
        // "<dir>" alone makes the output path the temporary folder itself.
        QTest::newRow("output is a folder") << QStringList{"--export-frdo", "<sheet>", "--output", "<dir>"} << 5 << "";
        // Writing is refused inside /proc, so the output cannot be created.
        QTest::newRow("output not writable")
            << QStringList{"--export-regbook", "<sheet>", "--output", "/proc/blankomat-out.xlsx"} << 5
            << "/proc/blankomat-out.xlsx";
    }

    void exportFailures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, errorPart);

        // A fresh folder per row lets the final listing see only what this run left.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString out = dir.filePath("out.xlsx");
        const QString sheet = m_dir.filePath("export-failures.xlsx");
        QVERIFY(writeSheet(sheet, cleanClass()));
        const QString garbage = dir.filePath("garbage.xlsx");
        {
            QFile file(garbage);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a zip at all");
        }
        for (QString &argument : arguments) {
            // Placeholders are replaced inside each argument, so "<dir>/нет/out.xlsx" keeps its
            // tail.
            argument.replace("<out>", out).replace("<sheet>", sheet).replace("<garbage>", garbage);
            argument.replace("<dir>", dir.path());
        }

        const Run run = runProgram(arguments, exportSettings());
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY2(run.err.startsWith("Бланкомат: "), qPrintable(run.err));
        QVERIFY2(run.err.contains(errorPart), qPrintable(run.err));
        // Only the garbage file made above may remain: no output and no other file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"garbage.xlsx"});
        QVERIFY(!QFileInfo::exists("/proc/blankomat-out.xlsx"));
    }

    void versionAndHelp()
    {
        const Run version = runProgram({"--version"});
        QCOMPARE(version.status, 0);
        // The version line is the product name, a space and the version.
        QCOMPARE(version.out, blankomat::AppInfo::ProductName + u' ' + blankomat::AppInfo::Version + u'\n');

        const Run help = runProgram({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY2(help.out.contains("--check <ФАЙЛ>") && help.out.contains("Проверить данные класса"),
                 qPrintable(help.out));
        // The help must name every option and the BLANKOMAT_APPDATA variable.
        for (const char *option : {"--export-frdo <ФАЙЛ>", "--export-regbook <ФАЙЛ>", "--output <ФАЙЛ>",
                                   "--append <КНИГА>", "BLANKOMAT_APPDATA"})
            QVERIFY2(help.out.contains(QString::fromUtf8(option)), option);
        QCOMPARE(help.err, QString());
    }

private:
    // A settings folder whose store gives the exports their issue date and year.
    QString exportSettings()
    {
        const QString folder = m_dir.filePath("appdata-export");
        // The folder is made and saved once; later calls reuse the same store.
        if (!QFileInfo::exists(folder)) {
            QDir().mkpath(folder);
            blankomat::StoredSettings settings;
            settings.IssueDate = QDate(2025, 6, 20);
            settings.God = QStringLiteral("2025");
            blankomat::SettingsStore(folder).save(settings);
        }
        return folder;
    }

    // Shared by every test in this run and removed with the test object.
    QTemporaryDir m_dir;
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
