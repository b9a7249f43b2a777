#pragma once

#include <QDate>
#include <QStringList>

namespace blankomat {

// Entry 0 is a single blank so that a month number 1..12 indexes its genitive name.
QStringList defaultMonthNames();

// "05 июня 2025 года": two-digit day, the month's genitive name, four-digit year, " года".
QString IssueDateText(const QDate &date, const QStringList &monthNames);

// "05.06.2025", the date as the QR payload writes it.
QString FsDateText(const QDate &date);

} // namespace blankomat
