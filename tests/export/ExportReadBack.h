#pragma once

// Reading an exported workbook back with programs that are not ours: openpyxl (cell by cell,
// with each cell's type) and LibreOffice (the values it shows, formulas calculated).

#include "../excel/ExternalTools.h"

#include "excel/CellAddress.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace blankomat::testing {

inline QString exportScript(const QString &name)
{
    return qEnvironmentVariable("BLANKOMAT_TEST_DATA") + QStringLiteral("/export/") + name;
}

// read_export.py's report; empty with the reason in *error when python or openpyxl fail.
inline QJsonObject readBackWithOpenpyxl(const QString &workbook, QString *error)
{
    const QString python = pythonWithOpenpyxl();
    if (python.isEmpty()) {
        *error = QStringLiteral("python3 with openpyxl is not installed");
        return {};
    }
    QProcess p;
    p.start(python, {exportScript(QStringLiteral("read_export.py")), workbook});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        *error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// One sheet of the report with lookups by row and column.
class SheetReport
{
public:
    SheetReport() = default;
    explicit SheetReport(const QJsonObject &sheet) : m_sheet(sheet), m_cells(sheet["cells"].toObject()) {}

    // "s:text", "n:12", "d:2007-03-05", "f:=L2-K2"; "" for an empty cell.
    QString at(int row, int column) const
    {
        const QJsonArray c = m_cells[CellAddress::name(row, column)].toArray();
        if (c.isEmpty())
            return {};
        const QJsonValue v = c[1];
        const QString value = v.isDouble() ? QString::number(v.toDouble(), 'g', 17) : v.toVariant().toString();
        return c[0].toString() + u':' + value;
    }
    QString format(int row, int column) const { return m_sheet["formats"].toObject()[CellAddress::name(row, column)].toString(); }
    bool bordered(int row, int column) const { return has("borders", CellAddress::name(row, column)); }
    bool centred(int row, int column) const { return has("centred", CellAddress::name(row, column)); }
    QStringList list(const char *key) const
    {
        QStringList out;
        for (const QJsonValue &v : m_sheet[QLatin1String(key)].toArray())
            out << v.toString();
        return out;
    }
    double width(const QString &column) const { return m_sheet["widths"].toObject()[column].toDouble(); }
    QJsonObject cells() const { return m_cells; }
    QJsonObject json() const { return m_sheet; }

private:
    bool has(const char *key, const QString &ref) const { return list(key).contains(ref); }

    QJsonObject m_sheet;
    QJsonObject m_cells;
};

// The active sheet as LibreOffice shows it, converted to CSV: rows of shown texts.
inline QList<QStringList> shownByLibreOffice(const QString &workbook, const QString &outDir, QString *error)
{
    const QString csv = convertWithLibreOffice(workbook, QStringLiteral("csv:Text - txt - csv (StarCalc):9,34,76,1"),
                                               outDir, error);
    if (csv.isEmpty())
        return {};
    QFile f(csv);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> rows;
    // Tab-separated: our cells hold no tabs, quotes or line breaks, so a plain split serves.
    for (const QByteArray &line : f.readAll().split('\n')) {
        QString text = QString::fromUtf8(line);
        text.remove(u'\r');
        QStringList fields = text.split(u'\t');
        for (QString &field : fields)
            if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
                field = field.mid(1, field.size() - 2);
        rows << fields;
    }
    return rows;
}

} // namespace blankomat::testing
