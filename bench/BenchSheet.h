#pragma once

// The 1,000-graduate, 30-subject grade sheet the benchmarks read: BLANKOMAT_BENCH_SHEET, or
// written once into the temporary folder by bench/excel/make_bench_sheet.py.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <cstdio>
#include <cstdlib>

inline QString benchSheetPath()
{
    static const QString path = [] {
        QString p = qEnvironmentVariable("BLANKOMAT_BENCH_SHEET");
        if (p.isEmpty())
            p = QDir::tempPath() + QStringLiteral("/blankomat-bench-1000x30.xlsx");
        if (!QFile::exists(p)) {
            QProcess python;
            python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(BLANKOMAT_BENCH_SCRIPT), p});
            python.waitForFinished(300000);
            if (python.exitCode() != 0) {
                std::fprintf(stderr, "cannot write the benchmark sheet: %s\n", python.readAllStandardError().constData());
                std::exit(1);
            }
        }
        return p;
    }();
    return path;
}
