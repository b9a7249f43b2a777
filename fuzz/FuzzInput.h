#pragma once

// What every harness shares: the input goes through the import's own door, Workbook::open on a
// file, and the only acceptable failure is the layer's SpreadsheetError. Anything else (a
// crash, a sanitizer report, another exception, a hang, runaway memory) is a finding.

#include "excel/SpreadsheetError.h"
#include "excel/Workbook.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <cstdint>
#include <cstdlib>

namespace blankomat::fuzzing {

// One scratch file per fuzzing process, in memory where the system offers it.
inline const QString &scratchPath()
{
    static const QString path = [] {
        const QString dir = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        return QStringLiteral("%1/blankomat-fuzz-%2.bin").arg(dir).arg(QCoreApplication::applicationPid());
    }();
    return path;
}

inline void removeScratch()
{
    QFile::remove(scratchPath());
}

inline void initialize()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    std::atexit(removeScratch);
}

inline void openWorkbook(const uint8_t *data, size_t size)
{
    QFile file(scratchPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    try {
        const std::unique_ptr<Workbook> book = Workbook::open(scratchPath());
        const CellTable table = book->readUsedRange();
        // Touch every cell so that a bad text shows up here rather than later in the import.
        qsizetype total = 0;
        table.forEachCell([&](int, int, const CellTable::Entry &e) { total += e.text.size(); });
        if (total < 0)
            std::abort();
    } catch (const SpreadsheetError &) {
    }
}

} // namespace blankomat::fuzzing
