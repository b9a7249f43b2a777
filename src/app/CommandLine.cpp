/*
 * Runs the program without its window. isHeadless inspects the raw arguments to decide whether
 * this mode applies at all. run parses the options, insists on exactly one of --check, --proof,
 * --export-frdo or --export-regbook, rejects options that belong to another action, and
 * dispatches. Check and export import the sheet through GradeSheetImporter with an
 * UnattendedImport and read the settings stored in the application data folder, while proof hands
 * everything to ProofCommand. Results go to stdout and complaints to stderr, prefixed with the
 * product name. Each path returns one of CommandLine's status constants as the exit code.
 */
#include "app/CommandLine.h"

#include "app/CommandLineExport.h"
#include "app/GradeSheetFile.h"
#include "app/OffscreenLayout.h"
#include "app/ProofCommand.h"
#include "app/SettingsStore.h"
#include "app/StoredPageContent.h"
#include "app/UnattendedImport.h"
#include "data/ClassCheck.h"
#include "data/GradeSheetImporter.h"
#include "render/FitCheck.h"
#include "util/AppInfo.h"
#include "util/AppPaths.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace blankomat {

namespace {

// Function-local statics are created on first use and shared by every caller. QTextStream buffers,
// so output appears only after Qt::endl or flush.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Import messages use "\r" as line breaks (message boxes); a terminal wants one line.
QString oneLine(const QString &text)
{
    // "\r\n" is replaced first so each pair becomes one space, not two. simplified then collapses
    // runs of whitespace and trims the ends. For example, "Ошибка\r\nстрока 5\r" becomes "Ошибка
    // строка 5".
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ')
        .simplified();
}

// Returns the given status, so a caller can write "return complain(...)" in one step.
int complain(const QString &text, int status)
{
    err() << AppInfo::ProductName << ": " << text << Qt::endl;
    return status;
}

QString problemLine(const ClassProblem &problem)
{
    // The columns are tab-separated: row, graduate and field, followed by "severity: text".
    return QStringLiteral("%1\t%2\t%3\t%4: %5")
        .arg(problem.rowText(), problem.graduate, problem.field, ClassProblem::severityText(problem.severity), problem.text);
}

StoredSettings storedSettings()
{
    return SettingsStore(AppPaths::AppDataDir()).load();
}

// The sheet's graduates; false after the complaint when the sheet cannot be read.
bool importSheet(const QString &fileName, GradeSheetImportResult &result, int &status)
{
    // Checking isFile first gives "файл не найден" for a missing path or a directory, instead of
    // the importer's own error.
    if (!QFileInfo(fileName).isFile()) {
        status = complain(QStringLiteral("файл не найден: %1").arg(fileName), CommandLine::UnreadableSheet);
        return false;
    }
    UnattendedImport interaction;
    GradeSheetImporter importer(interaction, false);
    // The importer is given the reading as a function and calls it itself.
    result = importer.run([&fileName] { return ReadGradeSheetFile(fileName); });
    // When no rows were read, the importer's errorText, flattened to one line, is the complaint.
    if (!result.rowsWereRead()) {
        status = complain(oneLine(result.errorText), CommandLine::UnreadableSheet);
        return false;
    }
    return true;
}

// What the pages would print that does not fit the blank, with the layout, fonts and shared
// data the window would start with.
QVector<ClassProblem> fitProblems(const GradeSheetImportResult &result, const StoredSettings &settings)
{
    // The layout is the one named by LastFileName in the settings.
    OffscreenLayout layout;
    layout.loadLast(settings.LastFileName);
    const PageContent content = StoredPageContent::pageContent(settings, result.graduates, result.auto12To5);
    PageFonts fonts;
    StoredPageContent::applyFonts(fonts, settings);
    return FitCheck(result.graduates, content, fonts, layout.pageLayout()).run();
}

int checkSheet(const QString &fileName)
{
    GradeSheetImportResult result;
    int status = CommandLine::Clean;
    // On failure importSheet has already complained and set status, which is returned as it is.
    if (!importSheet(fileName, result, status))
        return status;

    const StoredSettings settings = storedSettings();
    // This is the same combination as the window's check, but it uses the stored issue date and
    // the sheet's own auto12To5 instead of the window's controls.
    QVector<ClassProblem> problems = ClassCheck(result.graduates, settings.IssueDate, result.auto12To5).run();
    problems += fitProblems(result, settings);
    ClassCheck::sortByGraduate(problems);
    for (const ClassProblem &problem : problems)
        out() << problemLine(problem) << '\n';
    // Flushes explicitly because the problem lines end in '\n', not Qt::endl.
    out().flush();
    // Any error gives Errors, even among warnings. Only when every problem is a warning does the
    // result become WarningsOnly.
    if (problems.isEmpty())
        return CommandLine::Clean;
    return ClassCheck::hasErrors(problems) ? CommandLine::Errors : CommandLine::WarningsOnly;
}

int exportSheet(CommandLineExport::Kind kind, const QString &fileName, const QString &output, const QString &appendTo)
{
    GradeSheetImportResult result;
    int status = CommandLine::Clean;
    if (!importSheet(fileName, result, status))
        return status;
    const StoredSettings settings = storedSettings();
    QString error;
    QString report;
    // On failure only the error is reported, flattened, with CannotWrite. The report is printed to
    // stdout only on success.
    if (!CommandLineExport(kind, result.graduates, settings).write(output, appendTo, error, report))
        return complain(oneLine(error), CommandLine::CannotWrite);
    out() << report << Qt::endl;
    return CommandLine::Clean;
}

} // namespace

// Decides before any Qt application exists whether to run headless. For example, "--check a.xlsx"
// and "-v" give true, while "-platform offscreen", a lone "--" or just a sheet file name give
// false and open the window.
bool CommandLine::isHeadless(int argc, char **argv)
{
    // Single-dash arguments other than the short help and version are left to Qt's own
    // options ("-platform", "-style"), which still open the window.
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        // argument[2] != '\0' excludes a bare "--".
        if (std::strncmp(argument, "--", 2) == 0 && argument[2] != '\0')
            return true;
        if (std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "-v") == 0)
            return true;
    }
    return false;
}

int CommandLine::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        AppInfo::ProductName
        + QStringLiteral(": печать аттестатов на бланках. Без параметров или с файлом ведомости открывает окно.\n"
                         "Код завершения --check: 0 — замечаний нет, 1 — только предупреждения, 2 — есть ошибки.\n"
                         "Код завершения --proof и выгрузки: 0 — файл записан.\n"
                         "Всегда: 3 — ведомость не читается, 4 — неверные параметры, 5 — файл не записан\n"
                         "(нет шаблона, начатая книга не открывается, файл не записывается).\n"
                         "Общие данные (школа, дата выдачи, год, руководитель), шрифты и макет берутся из настроек\n"
                         "программы, как в окне; папку настроек задаёт переменная BLANKOMAT_APPDATA."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Показать эту справку."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Показать версию программы."));
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Проверить данные класса в оценочной ведомости ФАЙЛ и то, умещаются ли "
                                                  "тексты на бланке: по строке на замечание (строка, выпускник, поле, "
                                                  "текст)."),
                                   QStringLiteral("ФАЙЛ"));
    const QCommandLineOption proof(QStringLiteral("proof"),
                                   QStringLiteral("Пробный PDF всего класса по оценочной ведомости ФАЙЛ: выбранные "
                                                  "страницы каждого выпускника в их настоящем размере."),
                                   QStringLiteral("ФАЙЛ"));
    const QCommandLineOption output(QStringLiteral("output"),
                                    QStringLiteral("Куда записать пробный PDF (--proof) или выгруженную книгу (.xlsx)."),
                                    QStringLiteral("ФАЙЛ"));
    const QCommandLineOption pages(QStringLiteral("pages"),
                                   QStringLiteral("Страницы пробного PDF через запятую: title (титул), front (лицевая "
                                                  "сторона приложения), back (оборотная); по умолчанию все три."),
                                   QStringLiteral("СТРАНИЦЫ"));
    const QCommandLineOption layout(QStringLiteral("layout"),
                                    QStringLiteral("Макет бланка для --proof вместо последнего открытого в окне."),
                                    QStringLiteral("ФАЙЛ.blm"));
    const QCommandLineOption withBlank(QStringLiteral("with-blank"),
                                       QStringLiteral("Пробный PDF с изображением бланка (серым)."));
    const QCommandLineOption exportFrdo(QStringLiteral("export-frdo"),
                                        QStringLiteral("Выгрузить выпускников из ведомости ФАЙЛ в книгу для ФИС ФРДО "
                                                       "(нужен --output)."),
                                        QStringLiteral("ФАЙЛ"));
    const QCommandLineOption exportRegBook(QStringLiteral("export-regbook"),
                                           QStringLiteral("Выгрузить выпускников из ведомости ФАЙЛ в книгу регистрации "
                                                          "(нужен --output)."),
                                           QStringLiteral("ФАЙЛ"));
    const QCommandLineOption append(QStringLiteral("append"),
                                    QStringLiteral("Добавить записи в начатую книгу КНИГА вместо новой из шаблона."),
                                    QStringLiteral("КНИГА"));
    parser.addOptions({help, version, check, proof, exportFrdo, exportRegBook, output, pages, layout, withBlank, append});
    parser.addPositionalArgument(QStringLiteral("ведомость"),
                                 QStringLiteral("Оценочная ведомость, которую окно импортирует при запуске."));

    // parse, unlike process, does not exit on bad input, so an unknown option becomes a
    // BadArguments complaint.
    if (!parser.parse(arguments))
        return complain(parser.errorText(), BadArguments);
    // Help and version are handled before the action count, so "--help" or "--version" alone
    // succeed with Clean.
    if (parser.isSet(help)) {
        out() << parser.helpText();
        out().flush();
        return Clean;
    }
    if (parser.isSet(version)) {
        out() << AppInfo::ProductName << ' ' << AppInfo::Version << Qt::endl;
        return Clean;
    }
    // The set action flags are summed, so "--check a --proof b" counts 2 and is refused.
    const int actions = int(parser.isSet(check)) + int(parser.isSet(proof)) + int(parser.isSet(exportFrdo))
                        + int(parser.isSet(exportRegBook));
    if (actions == 0)
        return complain(QStringLiteral("не задано действие; справка: --help"), BadArguments);
    if (actions > 1)
        return complain(QStringLiteral("задайте одно действие: --check, --proof, --export-frdo или --export-regbook"),
                        BadArguments);
    // The sheet-file positional argument only applies to the window, so it is refused here.
    if (!parser.positionalArguments().isEmpty())
        return complain(QStringLiteral("лишний параметр: %1").arg(parser.positionalArguments().constFirst()),
                        BadArguments);
    if (parser.isSet(check)) {
        // names().constFirst() is the option's long name, which gives for example "--output не
        // относится к --check".
        for (const QCommandLineOption *other : {&output, &append, &pages, &layout, &withBlank}) {
            if (parser.isSet(*other))
                return complain(QStringLiteral("--%1 не относится к --check").arg(other->names().constFirst()),
                                BadArguments);
        }
        return checkSheet(parser.value(check));
    }
    if (parser.isSet(proof)) {
        if (parser.isSet(append))
            return complain(QStringLiteral("--append относится только к выгрузке"), BadArguments);
        // Options that are not set arrive as empty strings, since QCommandLineParser::value
        // returns an empty string for an unset option without a default.
        const ProofCommand::Result result = ProofCommand::run(
            {parser.value(proof), parser.value(output), parser.value(pages), parser.value(layout), parser.isSet(withBlank)});
        // Notes go to stdout, one line each, before any complaint goes to stderr.
        for (const QString &note : result.notes)
            out() << oneLine(note) << '\n';
        out().flush();
        // The exit status is ProofCommand's in both cases. A complaint is printed only when its
        // text is not empty.
        return result.complaint.isEmpty() ? result.status : complain(oneLine(result.complaint), result.status);
    }
    // From here only an export remains, so options that belong to --proof are refused.
    if (parser.isSet(pages) || parser.isSet(layout) || parser.isSet(withBlank))
        return complain(QStringLiteral("--pages, --layout и --with-blank относятся только к --proof"), BadArguments);
    // Both a missing --output and an empty "--output=" are refused.
    if (!parser.isSet(output) || parser.value(output).isEmpty())
        return complain(QStringLiteral("не задан файл для записи: --output КНИГА"), BadArguments);
    // Exactly one export option is set here, because the count was 1 and check and proof have
    // already returned.
    const bool frdo = parser.isSet(exportFrdo);
    // When --append is not given its value is an empty string, so CommandLineExport receives an
    // empty appendTo.
    return exportSheet(frdo ? CommandLineExport::Frdo : CommandLineExport::RegBook,
                       parser.value(frdo ? exportFrdo : exportRegBook), parser.value(output), parser.value(append));
}

} // namespace blankomat
