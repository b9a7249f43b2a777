/*
 * Holds the program's two folders in file-scope strings. init fills them, the setters replace
 * them, and the getters fill them lazily while they are still empty. The executable folder follows
 * BLANKOMAT_EXE_DIR, then a default.blm beside the executable, then an installed share/blankomat
 * folder. The data folder follows BLANKOMAT_APPDATA, then the generic config location. Every
 * stored folder ends with '/'.
 */
#include "util/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace blankomat {

namespace {
QString g_exeDir;
QString g_appDataDir;

QString findExeDir(const QString &applicationDir)
{
    const QString overridden = qEnvironmentVariable("BLANKOMAT_EXE_DIR");
    if (!overridden.isEmpty())
        return AppPaths::withSlash(overridden);
    const QString beside = AppPaths::withSlash(applicationDir);
    // default.blm marks the folder holding the program's data; in a build tree it lies beside the
    // executable.
    if (QFileInfo::exists(beside + QStringLiteral("default.blm")))
        return beside;
    // For an executable in <prefix>/bin this is <prefix>/share/blankomat.
    const QString installed = QDir::cleanPath(applicationDir + QStringLiteral("/../share/blankomat"));
    if (QFileInfo::exists(installed + QStringLiteral("/default.blm")))
        return AppPaths::withSlash(installed);
    // When neither candidate holds default.blm, the executable's own folder is used.
    return beside;
}

QString findAppDataDir()
{
    const QString overridden = qEnvironmentVariable("BLANKOMAT_APPDATA");
    if (!overridden.isEmpty())
        return AppPaths::withSlash(overridden);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // An empty config location falls back to a hidden folder in the home directory.
    if (config.isEmpty())
        return AppPaths::withSlash(QDir::homePath() + QStringLiteral("/.Blankomat"));
    return AppPaths::withSlash(config + QStringLiteral("/Blankomat"));
}
} // namespace

void AppPaths::init(const QString &applicationDir)
{
    g_exeDir = findExeDir(applicationDir);
    g_appDataDir = findAppDataDir();
    QDir().mkpath(g_appDataDir);
}

// A program that never called init (a test, a tool) gets the folders of its own executable;
// one that set only one folder gets the usual other.
static void ensureInitialised()
{
    if (g_exeDir.isEmpty())
        g_exeDir = findExeDir(QCoreApplication::applicationDirPath());
    if (g_appDataDir.isEmpty()) {
        g_appDataDir = findAppDataDir();
        QDir().mkpath(g_appDataDir);
    }
}

QString AppPaths::ExeDir()
{
    ensureInitialised();
    return g_exeDir;
}

QString AppPaths::AppDataDir()
{
    ensureInitialised();
    return g_appDataDir;
}
// The setters store the folder plus a slash. An empty dir therefore becomes "/", which
// ensureInitialised does not replace.
void AppPaths::setExeDir(const QString &dir) { g_exeDir = withSlash(dir); }
void AppPaths::setAppDataDir(const QString &dir) { g_appDataDir = withSlash(dir); }

QString AppPaths::withSlash(const QString &dir)
{
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

} // namespace blankomat
