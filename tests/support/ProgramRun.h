#pragma once

// The built program run as a user runs it from a terminal (no display, no platform chosen),
// and the small grade sheets it is given, written by openpyxl through write_grade_sheet.py.

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

namespace programrun {

using Row = QStringList;

inline const QString pythonPath = QStringLiteral("/usr/bin/python3");

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

inline QString programPath()
{
    return qEnvironmentVariable("BLANKOMAT_EXE_DIR") + QStringLiteral("/blankomat");
}

inline Run runProgram(const QStringList &arguments, const QString &appData = QString())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!appData.isEmpty())
        env.insert(QStringLiteral("BLANKOMAT_APPDATA"), appData);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the program chooses its platform itself
    env.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(programPath(), arguments);
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Graduate rows: registration number, name, blank number, birth date ("YYYY-MM-DD" or
// "<zero>" for a zero date), SNILS, the marks of the two subjects; script is the test's
// QFINDTESTDATA("write_grade_sheet.py").
inline bool writeSheet(const QString &script, const QString &path, const QList<Row> &rows)
{
    QJsonArray array;
    for (const Row &row : rows) {
        QJsonArray cells;
        for (const QString &cell : row)
            cells.append(cell == QLatin1String("<zero>") ? QJsonValue(0) : QJsonValue(cell));
        array.append(cells);
    }
    return QProcess::execute(pythonPath, {script, path, QString::fromUtf8(QJsonDocument(array).toJson())}) == 0;
}

} // namespace programrun
