#include "app/MainWindow.h"
#include "util/AppPaths.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Blankomat"));
    QLocale::setDefault(QLocale::system());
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
