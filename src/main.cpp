#include "app/AppIcon.h"
#include "app/MainWindow.h"
#include "util/AppInfo.h"
#include "util/AppPaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTextStream>
#include <QTranslator>

#include <cstring>

namespace {

// "--version" and "--paths" answer on stdout without opening a window, so they work
// without a display (scripts, a package check).
bool isInfoOption(int argc, char *argv[])
{
    return argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "--paths") == 0);
}

int printInfo(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (std::strcmp(argv[1], "--version") == 0) {
        out << blankomat::AppInfo::ProductName << ' ' << blankomat::AppInfo::Version << '\n';
        return 0;
    }
    blankomat::AppPaths::init(QCoreApplication::applicationDirPath());
    out << "ExeDir=" << blankomat::AppPaths::ExeDir() << '\n'
        << "AppDataDir=" << blankomat::AppPaths::AppDataDir() << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (isInfoOption(argc, argv))
        return printInfo(argc, argv);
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
