#include "app/AppIcon.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "util/AppPaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace {

// "--paths" answers on stdout where the program finds its shipped files and its settings,
// without a display (scripts, a package check).
bool isInfoOption(int argc, char *argv[])
{
    return argc == 2 && std::strcmp(argv[1], "--paths") == 0;
}

int printInfo(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    blankomat::AppPaths::init(QCoreApplication::applicationDirPath());
    out << "ExeDir=" << blankomat::AppPaths::ExeDir() << '\n'
        << "AppDataDir=" << blankomat::AppPaths::AppDataDir() << '\n';
    return 0;
}

// Standard error of a run without a window carries the program's own complaints only; Qt's
// notes about the session (no runtime folder, no fonts configured) would bury them.
void keepQtNotesQuiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    if (isInfoOption(argc, argv))
        return printInfo(argc, argv);
    // A run with options prints and ends without a window: it must also start where no
    // display is available.
    const bool headless = blankomat::CommandLine::isHeadless(argc, argv);
    if (headless) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(keepQtNotesQuiet);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Blankomat"));
    QApplication::setDesktopFileName(QStringLiteral(BLANKOMAT_APP_ID));
    QApplication::setWindowIcon(blankomat::AppIcon::icon());
    QLocale::setDefault(QLocale::system());
    // The program speaks Russian whatever the desktop's language: so do Qt's own buttons.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    blankomat::AppPaths::init(QApplication::applicationDirPath());

    if (headless)
        return blankomat::CommandLine::run(QApplication::arguments());

    blankomat::TMainF window;
    // Without a window manager "maximised" means nothing, so the window also takes the
    // screen's whole working area itself.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();

    // A file named on the command line is opened like a file dropped on the window.
    const QStringList files = QApplication::arguments().mid(1);
    if (!files.isEmpty())
        QTimer::singleShot(0, &window, [&window, files] { window.WMDropFiles(files); });

    return app.exec();
}
