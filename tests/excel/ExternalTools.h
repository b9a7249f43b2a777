#pragma once

// Other programs that check our workbooks: openpyxl through python3, and LibreOffice headless.
// Each helper reports whether the program ran; tests skip when it is not installed.

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

namespace blankomat::testing {

// Debian's python3 carries python3-openpyxl; a python3 earlier in PATH may not.
inline QString pythonWithOpenpyxl()
{
    for (const QString &candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(candidate, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return candidate;
    }
    return {};
}

inline QString scriptPath(const QString &name)
{
    return qEnvironmentVariable("BLANKOMAT_TEST_DATA") + QStringLiteral("/excel/") + name;
}

// Runs inspect_openpyxl.py on a workbook and returns its JSON report; empty on failure, with
// the reason in *error.
inline QJsonObject inspectWithOpenpyxl(const QString &workbook, QString *error)
{
    const QString python = pythonWithOpenpyxl();
    if (python.isEmpty()) {
        *error = QStringLiteral("python3 with openpyxl is not installed");
        return {};
    }
    QProcess p;
    p.start(python, {scriptPath(QStringLiteral("inspect_openpyxl.py")), workbook});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

inline bool hasLibreOffice()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

// Converts `source` with LibreOffice headless into `outDir` (filter as for --convert-to) and
// returns the produced file. A private profile keeps parallel runs apart.
inline QString convertWithLibreOffice(const QString &source, const QString &filter, const QString &outDir,
                                      QString *error)
{
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/bk-lo-profile-XXXXXX"));
    QProcess p;
    p.start(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"),
             outDir, source});
    if (!p.waitForFinished(180000) || p.exitCode() != 0) {
        *error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    const QString ext = filter.section(u':', 0, 0);
    const QString produced = outDir + u'/' + QFileInfo(source).completeBaseName() + u'.' + ext;
    if (!QFileInfo::exists(produced)) {
        *error = QStringLiteral("LibreOffice wrote nothing: ") + QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return produced;
}

} // namespace blankomat::testing
