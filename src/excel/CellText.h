#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace blankomat {

// How a cell's value becomes the text that the import works with: numbers in the user's
// locale with up to 15 significant digits (the precision spreadsheets keep), dates as the
// user's short date, times as the short time.
namespace CellText {

enum class NumberKind { Plain, Date, Time, DateTime };

// Turns values into texts with the default locale taken once; a reader keeps one for a whole
// sheet, since looking the locale up for every cell would cost more than parsing the cell.
class Formatter
{
public:
    Formatter();
    QString number(double value);
    QString boolean(bool value) const;
    QString serial(double value, NumberKind kind, bool epoch1904);
    QString date(const QDate &date) const;

private:
    QLocale m_locale;
    bool m_russian = false;
    QString m_smallWholes[128];  // marks and counts repeat: format each once
};

QString number(double value);
QString boolean(bool value);
// A date serial number (days since the workbook's epoch, fraction = time of day) as text.
QString serial(double value, NumberKind kind, bool epoch1904);
QDateTime serialToDateTime(double value, bool epoch1904);
double dateToSerial(const QDate &date);
// What a number format code shows: a date, a time, both, or a plain number.
NumberKind classifyFormatCode(const QString &code);
// The same for the built-in number formats that have no code in the file.
NumberKind classifyBuiltinFormat(int numFmtId);
// A date/time from its ISO text ("2007-01-15", "2007-01-15T10:30:00") as cell text.
QString isoDateTime(const QString &iso);
// An ISO 8601 duration ("PT12H30M00S") as time text.
QString isoDuration(const QString &iso);

} // namespace CellText
} // namespace blankomat
