/*
 * Turns cell values into display text in the default locale: numbers, booleans, date serials, ISO
 * dates and ISO durations. Formatter holds the locale and a cache, while the free functions of the
 * same names build a fresh Formatter on each call. A serial goes through serialToDateTime and then
 * dateTimeText, which shows the date, the time or both according to its NumberKind.
 * classifyFormatCode and classifyBuiltinFormat decide that kind from a cell's number format.
 */
#include "excel/CellText.h"

#include "util/ReadLimits.h"
#include "util/TextFormat.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace blankomat::CellText {

namespace {

QString timeText(const QTime &time)
{
    const QLocale locale;
    // With seconds, the long format is used and only its text before the first space is kept;
    // without seconds, the short format is enough.
    if (time.second() != 0)
        return locale.toString(time, QLocale::LongFormat).section(u' ', 0, 0);
    return locale.toString(time, QLocale::ShortFormat);
}

QString dateTimeText(const QDateTime &dt, NumberKind kind, const QLocale &locale)
{
    switch (kind) {
    case NumberKind::Date:
        return locale.toString(dt.date(), QLocale::ShortFormat);
    case NumberKind::Time:
        return timeText(dt.time());
    case NumberKind::DateTime:
        // A DateTime at exactly midnight is shown as the date alone.
        if (dt.time() == QTime(0, 0))
            return locale.toString(dt.date(), QLocale::ShortFormat);
        return locale.toString(dt.date(), QLocale::ShortFormat) + u' ' + timeText(dt.time());
    case NumberKind::Plain:
        break;
    }
    return {};
}

} // namespace

Formatter::Formatter()
{
    // Group separators are off, so large numbers come out as one run of digits.
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // This is decided once here because boolean() runs for every cell.
    m_russian = m_locale.language() == QLocale::Russian;
}

QString Formatter::number(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Whole values below 1e15 are printed as integers, so 3.0 becomes "3"; larger or fractional
    // values fall through to the 15-digit form.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        // Whole values from 0 to 127 are formatted once and then reused from m_smallWholes; an
        // empty slot means not yet formatted.
        if (value >= 0 && value < 128) {
            QString &cached = m_smallWholes[int(value)];
            if (cached.isEmpty())
                cached = m_locale.toString(qint64(value));
            return cached;
        }
        return m_locale.toString(qint64(value));
    }
    // Fifteen significant digits, as spreadsheets show, without the tail of binary noise.
    return m_locale.toString(value, 'g', 15);
}

QString Formatter::boolean(bool value) const
{
    if (m_russian)
        return value ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

QString Formatter::date(const QDate &date) const
{
    return m_locale.toString(date, QLocale::ShortFormat);
}

QString Formatter::serial(double value, NumberKind kind, bool epoch1904)
{
    if (kind == NumberKind::Plain)
        return number(value);
    const QDateTime dt = serialToDateTime(value, epoch1904);
    // A serial outside the accepted range falls back to its number text.
    if (!dt.isValid())
        return number(value);
    return dateTimeText(dt, kind, m_locale);
}

QString number(double value)
{
    return Formatter().number(value);
}

QString boolean(bool value)
{
    return Formatter().boolean(value);
}

QDateTime serialToDateTime(double value, bool epoch1904)
{
    // Negative, non-finite and too-large serials give an invalid QDateTime, which callers treat as
    // a refusal.
    if (!std::isfinite(value) || value < 0 || value > 2958466)
        return {};
    double days = std::floor(value);
    // The fraction is rounded to milliseconds. When it rounds up to a whole day, as for
    // 1.9999999999, the day is carried over so the time stays below 24:00.
    qint64 ms = qint64(std::llround((value - days) * 86400000.0));
    if (ms >= 86400000) {
        ms -= 86400000;
        days += 1;
    }
    QDate date;
    // In the 1900 system, serials below 61 count from 31 December 1899, so 1 is 1 January 1900.
    // From 61 on they count from 30 December 1899, so 61 is 1 March 1900.
    if (epoch1904) {
        date = QDate(1904, 1, 1).addDays(qint64(days));
    } else if (days < 61) {
        // Serial 60 is the 29 February 1900 that spreadsheets count but that never was.
        if (days == 60)
            date = QDate(1900, 2, 28);
        else
            date = QDate(1899, 12, 31).addDays(qint64(days));
    } else {
        date = QDate(1899, 12, 30).addDays(qint64(days));
    }
    // UTC: a local time would consult the time-zone database for every cell.
    return QDateTime(date, QTime(0, 0).addMSecs(int(ms / 1000 * 1000)), Qt::UTC);
}

double dateToSerial(const QDate &date)
{
    const qint64 days = QDate(1899, 12, 30).daysTo(date);
    // This reverses the 1900 mapping and always uses that system. 1 January 1900 lies 2 days from
    // the base and becomes 1, while 1 March 1900 stays 61.
    return days < 61 ? double(days - 1) : double(days);
}

QString serial(double value, NumberKind kind, bool epoch1904)
{
    return Formatter().serial(value, kind, epoch1904);
}

NumberKind classifyBuiltinFormat(int id)
{
    // Built-in ids are matched against fixed ranges; any id not listed is Plain.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return NumberKind::Date;
    if (id == 22)
        return NumberKind::DateTime;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47) || id == 32 || id == 33)
        return NumberKind::Time;
    return NumberKind::Plain;
}

NumberKind classifyFormatCode(const QString &code)
{
    // Only the first section (positive numbers) decides; quoted text, escapes, colours and
    // locale tags are not format letters. [h], [mm], [ss] are elapsed times.
    if (code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return NumberKind::Plain;
    bool d = false, y = false, m = false, h = false, s = false;
    bool inQuote = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // Quoted text is skipped up to its closing quote, so letters inside quotes do not count.
        if (inQuote) {
            inQuote = c != u'"';
            continue;
        }
        if (c == u'"') {
            inQuote = true;
            continue;
        }
        // Escape, padding and fill markers each consume the next character, which is literal.
        if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
            continue;
        }
        // Only the first section counts, so later sections cannot change the kind.
        if (c == u';')
            break;
        if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            if (end < 0)
                break;
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            // A bracket holding one repeated h, m or s, such as [h] or [mm], marks elapsed time.
            // Other bracket contents are skipped whole, and an unclosed bracket ends the scan.
            if (!inner.isEmpty() && (inner[0] == u'h' || inner[0] == u'm' || inner[0] == u's')
                && inner.count(inner[0]) == inner.size())
                h = true;
            i = end;
            continue;
        }
        switch (c.toLower().unicode()) {
        case u'd': d = true; break;
        case u'y': y = true; break;
        case u'm': m = true; break;
        case u'h': h = true; break;
        case u's': s = true; break;
        default: break;
        }
    }
    const bool time = h || s;
    // Beside hours or seconds an "m" means minutes, not the month.
    const bool date = d || y || (m && !time);
    if (date && time)
        return NumberKind::DateTime;
    if (date)
        return NumberKind::Date;
    if (time)
        return NumberKind::Time;
    return NumberKind::Plain;
}

QString isoDateTime(const QString &iso)
{
    // Input whose first ten characters are not an ISO date is returned unchanged. An unreadable
    // time part falls back to midnight, which dateTimeText then shows as a date alone.
    const QDate date = QDate::fromString(iso.left(10), Qt::ISODate);
    if (!date.isValid())
        return iso;
    QTime time(0, 0);
    if (iso.size() > 11 && (iso[10] == u'T' || iso[10] == u' ')) {
        time = QTime::fromString(iso.mid(11, 8), Qt::ISODate);
        if (!time.isValid())
            time = QTime(0, 0);
    }
    return dateTimeText(QDateTime(date, time, Qt::UTC), NumberKind::DateTime, QLocale());
}

QString isoDuration(const QString &iso)
{
    static const QRegularExpression re(
        QStringLiteral("^-?P(?:(\\d+)D)?T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+)(?:[.,]\\d+)?S)?$"));
    const QRegularExpressionMatch m = re.match(iso);
    if (!m.hasMatch())
        return iso;
    // Each part is bounded before any arithmetic: a file may write any number of digits.
    const auto part = [&m](int index, qint64 limit) {
        bool ok = true;
        const qint64 value = m.capturedView(index).isEmpty() ? 0 : m.capturedView(index).toLongLong(&ok);
        // -1 flags a part that cannot be converted or is past its limit.
        return ok && value <= limit ? value : -1;
    };
    const qint64 days = part(1, ReadLimits::kMaxDurationDays);
    const qint64 hourPart = part(2, ReadLimits::kMaxDurationDays * 24);
    const qint64 minutes = part(3, 59);
    const qint64 seconds = part(4, 59);
    if (days < 0 || hourPart < 0 || minutes < 0 || seconds < 0)
        return iso;  // shown as written rather than as a wrong time
    const qint64 hours = days * 24 + hourPart;
    const QTime t(int(hours % 24), int(minutes), int(seconds));
    // At 24 hours or more, the text is total hours and minutes without seconds: "P1DT2H30M" gives
    // "26:30".
    if (hours >= 24)
        return QStringLiteral("%1:%2").arg(hours).arg(t.minute(), 2, 10, QLatin1Char('0'));
    return timeText(t);
}

} // namespace blankomat::CellText
