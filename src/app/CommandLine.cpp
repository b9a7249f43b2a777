#include "app/CommandLine.h"

#include "app/GradeSheetFile.h"
#include "app/ProofCommand.h"
#include "app/SettingsStore.h"
#include "app/UnattendedImport.h"
#include "data/ClassCheck.h"
#include "data/GradeSheetImporter.h"
#include "util/AppInfo.h"
#include "util/AppPaths.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace blankomat {

namespace {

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
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ')
        .simplified();
}

int complain(const QString &text, int status)
{
    err() << AppInfo::ProductName << ": " << text << Qt::endl;
    return status;
}

QString problemLine(const ClassProblem &problem)
{
    return QStringLiteral("%1\t%2\t%3\t%4: %5")
        .arg(problem.row)
        .arg(problem.graduate, problem.field, ClassProblem::severityText(problem.severity), problem.text);
}

int checkSheet(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        return complain(QStringLiteral("файл не найден: %1").arg(fileName), CommandLine::UnreadableSheet);

    const StoredSettings settings = SettingsStore(AppPaths::AppDataDir()).load();
    UnattendedImport interaction;
    GradeSheetImporter importer(interaction, false);
    const GradeSheetImportResult result = importer.run([&fileName] { return ReadGradeSheetFile(fileName); });
    if (!result.rowsWereRead())
        return complain(oneLine(result.errorText), CommandLine::UnreadableSheet);

    const QVector<ClassProblem> problems = ClassCheck(result.graduates, settings.IssueDate, result.auto12To5).run();
    for (const ClassProblem &problem : problems)
        out() << problemLine(problem) << '\n';
    out().flush();
    if (problems.isEmpty())
        return CommandLine::Clean;
    return ClassCheck::hasErrors(problems) ? CommandLine::Errors : CommandLine::WarningsOnly;
}

} // namespace

bool CommandLine::isHeadless(int argc, char **argv)
{
    // Single-dash arguments other than the short help and version are left to Qt's own
    // options ("-platform", "-style"), which still open the window.
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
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
                         "Код завершения --check: 0 — замечаний нет, 1 — только предупреждения, 2 — есть ошибки,\n"
                         "3 — ведомость не читается; 4 — неверные параметры.\n"
                         "Код завершения --proof: 0 — файл записан, 3 — ведомость не читается, 4 — неверные параметры,\n"
                         "5 — файл не записан."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Показать эту справку."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Показать версию программы."));
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Проверить данные класса в оценочной ведомости ФАЙЛ: по строке на "
                                                  "замечание (строка, выпускник, поле, текст)."),
                                   QStringLiteral("ФАЙЛ"));
    const QCommandLineOption proof(QStringLiteral("proof"),
                                   QStringLiteral("Пробный PDF всего класса по оценочной ведомости ФАЙЛ: выбранные "
                                                  "страницы каждого выпускника в их настоящем размере."),
                                   QStringLiteral("ФАЙЛ"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("Файл пробного PDF (для --proof)."),
                                    QStringLiteral("ФАЙЛ.pdf"));
    const QCommandLineOption pages(QStringLiteral("pages"),
                                   QStringLiteral("Страницы пробного PDF через запятую: title (титул), front (лицевая "
                                                  "сторона приложения), back (оборотная); по умолчанию все три."),
                                   QStringLiteral("СТРАНИЦЫ"));
    const QCommandLineOption layout(QStringLiteral("layout"),
                                    QStringLiteral("Макет бланка для --proof вместо последнего открытого в окне."),
                                    QStringLiteral("ФАЙЛ.blm"));
    const QCommandLineOption withBlank(QStringLiteral("with-blank"),
                                       QStringLiteral("Пробный PDF с изображением бланка (серым)."));
    parser.addOptions({help, version, check, proof, output, pages, layout, withBlank});
    parser.addPositionalArgument(QStringLiteral("ведомость"),
                                 QStringLiteral("Оценочная ведомость, которую окно импортирует при запуске."));

    if (!parser.parse(arguments))
        return complain(parser.errorText(), BadArguments);
    if (parser.isSet(help)) {
        out() << parser.helpText();
        out().flush();
        return Clean;
    }
    if (parser.isSet(version)) {
        out() << AppInfo::ProductName << ' ' << AppInfo::Version << Qt::endl;
        return Clean;
    }
    if (parser.isSet(check)) {
        if (!parser.positionalArguments().isEmpty())
            return complain(QStringLiteral("лишний параметр: %1").arg(parser.positionalArguments().constFirst()),
                            BadArguments);
        return checkSheet(parser.value(check));
    }
    if (parser.isSet(proof)) {
        if (!parser.positionalArguments().isEmpty())
            return complain(QStringLiteral("лишний параметр: %1").arg(parser.positionalArguments().constFirst()),
                            BadArguments);
        const ProofCommand::Result result = ProofCommand::run(
            {parser.value(proof), parser.value(output), parser.value(pages), parser.value(layout), parser.isSet(withBlank)});
        for (const QString &note : result.notes)
            out() << oneLine(note) << '\n';
        out().flush();
        return result.complaint.isEmpty() ? result.status : complain(oneLine(result.complaint), result.status);
    }
    return complain(QStringLiteral("не задано действие; справка: --help"), BadArguments);
}

} // namespace blankomat
