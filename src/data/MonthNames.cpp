/*
 * Formats issue dates for the blanks and for the QR payload, taking genitive month names from a
 * list indexed by month number.
 */
#include "data/MonthNames.h"

#include "util/TextFormat.h"

namespace blankomat {

QStringList defaultMonthNames()
{
    return {QStringLiteral(" "),       QStringLiteral("января"),  QStringLiteral("февраля"),
            QStringLiteral("марта"),   QStringLiteral("апреля"),  QStringLiteral("мая"),
            QStringLiteral("июня"),    QStringLiteral("июля"),    QStringLiteral("августа"),
            QStringLiteral("сентября"), QStringLiteral("октября"), QStringLiteral("ноября"),
            QStringLiteral("декабря")};
}

QString IssueDateText(const QDate &date, const QStringList &monthNames)
{
    if (!date.isValid())
        return QString();
    // Month 6 reads entry 6 because entry 0 is a placeholder. A list too short for the month
    // leaves the month empty rather than failing.
    const QString month = date.month() < monthNames.size() ? monthNames[date.month()] : QString();
    return TextFormat::format(QStringLiteral("%S %S %S"),
                              {date.toString(QStringLiteral("dd")), month,
                               date.toString(QStringLiteral("yyyy")) + QStringLiteral(" года")});
}

QString FsDateText(const QDate &date)
{
    // An invalid date gives an empty string through QDate::toString.
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace blankomat
