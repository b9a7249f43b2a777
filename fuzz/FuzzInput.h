#pragma once

// What every harness shares. A file reaches the program through a path on disk, so each input
// is written to a scratch file and read through the program's own door. The only acceptable
// failures are the errors that door documents (SpreadsheetError, ImportError, ...); anything
// else (a crash, a sanitizer report, another exception, a hang, runaway memory) is a finding.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <cstdint>
#include <cstdlib>

namespace blankomat::fuzzing {

// One scratch folder per fuzzing process, in memory where the system offers it.
inline const QString &scratchFolder()
{
    static const QString path = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString folder = QStringLiteral("%1/blankomat-fuzz-%2").arg(base).arg(QCoreApplication::applicationPid());
        QDir().mkpath(folder);
        return folder;
    }();
    return path;
}

inline QString scratchPath(const QString &name = QStringLiteral("input.bin"))
{
    return scratchFolder() + QLatin1Char('/') + name;
}

inline void removeScratch()
{
    QDir(scratchFolder()).removeRecursively();
}

inline void initialize()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    std::atexit(removeScratch);
}

inline void writeScratch(const QString &path, const char *data, qsizetype size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data, size) != size)
        std::abort();
}

} // namespace blankomat::fuzzing
