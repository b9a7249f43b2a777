#include "ProgramRun.h"
#include "app/SettingsStore.h"
#include "util/AppInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The program run from the command line: the class check of grade sheets written by another
// program (openpyxl), the version, the help and the complaints about bad arguments.

namespace {

using namespace programrun;

// Three graduates without a fault: registration number, name, blank number, birth date,
// SNILS, two marks.
QList<Row> cleanClass()
{
    return {
        {"1", "Акимов Андрей Петрович", "78240000000101", "2008-03-01", "112-233-445 95", "5", "4"},
        {"2", "Борисова Вера Ивановна", "78240000000102", "2008-04-02", "223-344-556 39", "4", "4"},
        {"3", "Волков Глеб Сергеевич", "78240000000103", "2008-05-03", "334-455-667 84", "3", "5"},
    };
}

// One planted change: graduate (0-based), column (as in Row), new cell text.
struct Change
{
    int graduate;
    int column;
    QString value;
};

} // namespace

Q_DECLARE_METATYPE(QList<Change>)

namespace {

bool writeSheet(const QString &path, const QList<Row> &rows)
{
    return programrun::writeSheet(QFINDTESTDATA("write_grade_sheet.py"), path, rows);
}

// "row|field|severity" of each output line, the problem's text left out.
QStringList problemKeys(const QString &out)
{
    QStringList keys;
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        if (parts.size() != 4)
            return {QStringLiteral("malformed line: ") + line};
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
        if (!QFileInfo::exists(pythonPath) || QProcess::execute(pythonPath, {"-c", "import openpyxl"}) != 0)
            QSKIP("python3-openpyxl is not installed");
        QVERIFY2(QFileInfo(programPath()).isExecutable(), qPrintable(programPath()));
        QVERIFY(m_dir.isValid());
    }

    void check_data()
    {
        QTest::addColumn<QList<Change>>("changes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("problems");

        const auto row = [](int graduate, const char *field, const char *severity) {
            return QString::number(graduate + 3) + u'|' + QString::fromUtf8(field) + u'|' + QString::fromUtf8(severity);
        };
        const char *number = "Номер аттестата";
        const char *name = "ФИО";
        const char *birth = "Дата рождения";
        const char *russian = "Отметка: Русский язык";

        QTest::newRow("clean") << QList<Change>{} << 0 << QStringList{};
        QTest::newRow("credited text and a patronymic particle")
            << QList<Change>{{1, 5, "зачтено"}, {2, 1, "Мамедов Али Гусейн оглы"}} << 0 << QStringList{};

        QTest::newRow("number missing") << QList<Change>{{1, 2, ""}} << 2 << QStringList{row(1, number, "ошибка")};
        QTest::newRow("number of 13 digits")
            << QList<Change>{{1, 2, "7824000000102"}} << 2 << QStringList{row(1, number, "ошибка")};
        QTest::newRow("number twice")
            << QList<Change>{{2, 2, "78240000000102"}} << 2 << QStringList{row(2, number, "ошибка")};
        QTest::newRow("gap in the numbers")
            << QList<Change>{{2, 2, "78240000000105"}} << 1 << QStringList{row(2, number, "предупреждение")};
        QTest::newRow("two blanks swapped")
            << QList<Change>{{1, 2, "78240000000103"}, {2, 2, "78240000000102"}} << 1
            << QStringList{row(1, number, "предупреждение")};
        QTest::newRow("one number typed too high")
            << QList<Change>{{1, 2, "78240000001102"}} << 1 << QStringList{row(1, number, "предупреждение")};

        QTest::newRow("registration number missing")
            << QList<Change>{{1, 0, ""}} << 2 << QStringList{row(1, "Регистрационный номер", "ошибка")};
        QTest::newRow("registration number twice")
            << QList<Change>{{2, 0, "1"}} << 2 << QStringList{row(2, "Регистрационный номер", "ошибка")};

        QTest::newRow("SNILS too short") << QList<Change>{{1, 4, "123-45"}} << 2 << QStringList{row(1, "СНИЛС", "ошибка")};
        QTest::newRow("SNILS control number")
            << QList<Change>{{1, 4, "223-344-556 38"}} << 2 << QStringList{row(1, "СНИЛС", "ошибка")};
        QTest::newRow("SNILS twice, other shape")
            << QList<Change>{{2, 4, "11223344595"}} << 2 << QStringList{row(2, "СНИЛС", "ошибка")};

        QTest::newRow("one-word name") << QList<Change>{{1, 1, "Борисова"}} << 2 << QStringList{row(1, name, "ошибка")};
        QTest::newRow("Latin o inside a Russian name")
            << QList<Change>{{1, 1, "Бoрисова Вера Ивановна"}} << 2 << QStringList{row(1, name, "ошибка")};
        QTest::newRow("Latin c in the patronymic")
            << QList<Change>{{0, 1, "Акимов Андрей Петрoвич"}} << 2 << QStringList{row(0, name, "ошибка")};
        QTest::newRow("doubled space")
            << QList<Change>{{1, 1, "Борисова  Вера Ивановна"}} << 1 << QStringList{row(1, name, "предупреждение")};
        QTest::newRow("lower-case first letter")
            << QList<Change>{{1, 1, "Борисова вера Ивановна"}} << 2 << QStringList{row(1, name, "ошибка")};

        QTest::newRow("birth date missing") << QList<Change>{{1, 3, ""}} << 2 << QStringList{row(1, birth, "ошибка")};
        QTest::newRow("birth date not a date")
            << QList<Change>{{1, 3, "весной"}} << 2 << QStringList{row(1, birth, "ошибка")};
        QTest::newRow("zero date") << QList<Change>{{1, 3, "<zero>"}} << 2 << QStringList{row(1, birth, "ошибка")};
        QTest::newRow("eleven years old")
            << QList<Change>{{1, 3, "2015-01-01"}} << 1 << QStringList{row(1, birth, "предупреждение")};
        QTest::newRow("forty years old")
            << QList<Change>{{1, 3, "1986-01-01"}} << 1 << QStringList{row(1, birth, "предупреждение")};

        QTest::newRow("mark missing") << QList<Change>{{1, 5, ""}} << 2 << QStringList{row(1, russian, "ошибка")};
        QTest::newRow("mark above the scale") << QList<Change>{{1, 5, "7"}} << 2 << QStringList{row(1, russian, "ошибка")};
        QTest::newRow("mark not a mark") << QList<Change>{{1, 5, "хор"}} << 2 << QStringList{row(1, russian, "ошибка")};
        QTest::newRow("unsatisfactory mark") << QList<Change>{{1, 5, "2"}} << 2 << QStringList{row(1, russian, "ошибка")};
        QTest::newRow("not credited")
            << QList<Change>{{1, 5, "не зачтено"}} << 2 << QStringList{row(1, russian, "ошибка")};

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

        QList<Row> rows = cleanClass();
        for (const Change &change : changes)
            rows[change.graduate][change.column] = change.value;
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".xlsx");
        QVERIFY(writeSheet(path, rows));

        const Run run = runProgram({"--check", path});
        QCOMPARE(problemKeys(run.out), problems);
        QCOMPARE(run.status, status);
        QCOMPARE(run.err, QString());
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errorPart");

        QTest::newRow("missing sheet") << QStringList{"--check", "/nonexistent/ведомость.xlsx"} << 3
                                       << "/nonexistent/ведомость.xlsx";
        QTest::newRow("not a workbook") << QStringList{"--check", "<garbage>"} << 3 << "";
        QTest::newRow("not a grade sheet") << QStringList{"--check", "<plain workbook>"} << 3 << "неверный формат";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 4 << "bogus";
        QTest::newRow("check without a file") << QStringList{"--check"} << 4 << "check";
        QTest::newRow("two sheets") << QStringList{"--check", "<clean>", "другая.xlsx"} << 4 << "другая.xlsx";
    }

    // One line on standard error, nothing on standard output.
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, errorPart);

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
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY2(run.err.startsWith("Бланкомат: "), qPrintable(run.err));
        QVERIFY2(run.err.contains(errorPart), qPrintable(run.err));
        QVERIFY(run.err.trimmed().size() > QStringLiteral("Бланкомат:").size());
    }

    // The issue date comes from the settings store the window keeps, in the folder that
    // BLANKOMAT_APPDATA names: twenty years on, every graduate of the clean class is too old.
    void issueDateFromTheSettingsStore()
    {
        const QString folder = m_dir.filePath("appdata-later");
        QVERIFY(QDir().mkpath(folder));
        blankomat::StoredSettings settings;
        settings.IssueDate = QDate(2045, 6, 20);
        QVERIFY(blankomat::SettingsStore(folder).save(settings));
        const QString sheet = m_dir.filePath("clean-later.xlsx");
        QVERIFY(writeSheet(sheet, cleanClass()));

        const Run run = runProgram({"--check", sheet}, folder);
        QCOMPARE(problemKeys(run.out), (QStringList{"3|Дата рождения|предупреждение", "4|Дата рождения|предупреждение",
                                                    "5|Дата рождения|предупреждение"}));
        QVERIFY2(run.out.contains("37 полных лет"), qPrintable(run.out));
        QCOMPARE(run.status, 1);
    }

    void versionAndHelp()
    {
        const Run version = runProgram({"--version"});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, blankomat::AppInfo::ProductName + u' ' + blankomat::AppInfo::Version + u'\n');

        const Run help = runProgram({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY2(help.out.contains("--check <ФАЙЛ>") && help.out.contains("Проверить данные класса"),
                 qPrintable(help.out));
        QCOMPARE(help.err, QString());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
