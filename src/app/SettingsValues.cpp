/*
 * Text formats for each type of settings value, each pairing a writer that produces the stored
 * text with a reader that turns it back or returns the caller's fallback when it cannot. Integers
 * and booleans share wholeNumber, floats and doubles share finiteNumber, and the line and
 * school-name formats build on text and readText.
 */
#include "app/SettingsValues.h"

#include "util/TextFormat.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>

namespace blankomat::SettingsValues {

namespace {
bool enclosedInQuotes(const QString &value)
{
    // Needs two characters, so a lone quote is not a quoted value.
    return value.size() >= 2
        && ((value.startsWith(u'"') && value.endsWith(u'"')) || (value.startsWith(u'\'') && value.endsWith(u'\'')));
}

QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Widens a two-digit year, dd.MM.yy to dd.MM.yyyy; a format that already holds yyyy is kept as
    // it is, or the replace would double it.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

std::optional<double> finiteNumber(const QString &stored)
{
    if (stored.isNull())
        return std::nullopt;
    bool ok = false;
    const double value = TextFormat::parseNumber(stored, &ok);
    // NaN and infinities are refused along with unparsable text.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
} // namespace

QString boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool readBool(const QString &stored, bool fallback)
{
    const std::optional<int> number = wholeNumber(stored);
    // Any nonzero integer is true: 2 and -1 give true, 0 gives false, and yes gives the fallback.
    return number ? *number != 0 : fallback;
}

QString intText(int value)
{
    return QString::number(value);
}

std::optional<int> wholeNumber(const QString &stored)
{
    // Surrounding spaces are trimmed, then an optional sign and a 0x prefix are taken off: " +0x1F
    // " gives 31, -12 gives -12.
    QString digits = stored.trimmed();
    bool negative = false;
    if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
        negative = digits.startsWith(u'-');
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits.remove(0, 2);
    }
    if (digits.isEmpty())
        return std::nullopt;
    // Only ASCII digits, plus a to f after 0x, pass: 1e3 or 12.0 give nothing.
    for (const QChar c : digits) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!digit && !(base == 16 && hexLetter))
            return std::nullopt;
    }
    bool ok = false;
    const qlonglong magnitude = digits.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    const qlonglong value = negative ? -magnitude : magnitude;
    // Range is checked in 64 bits: 3000000000 gives nothing, while -0x80000000 still fits as int's
    // minimum.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

int readInt(const QString &stored, int fallback)
{
    return wholeNumber(stored).value_or(fallback);
}

QString dateText(const QDate &date)
{
    return QLocale().toString(date, shortDateFormat());
}

QDate readDate(const QString &stored, const QDate &fallback)
{
    if (stored.isNull())
        return fallback;
    // The locale's own short format is tried first, then TextFormat's parser.
    QDate date = QLocale().toDate(stored, shortDateFormat());
    if (!date.isValid())
        date = TextFormat::parseShortDate(stored);
    return date.isValid() ? date : fallback;
}

QString floatText(float value)
{
    // The shortest digits that give this float back, then the user's separator.
    char digits[64];
    // std::to_chars writes the shortest digits that read back as this float, 0.1 for 0.1f; parsing
    // them as a double yields 0.1 rather than the float's longer exact value.
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    double nearest = 0;
    std::from_chars(digits, written.ptr, nearest);
    return TextFormat::shortestNumber(nearest);
}

QString doubleText(double value)
{
    return TextFormat::shortestNumber(value);
}

float readFloat(const QString &stored, float fallback)
{
    const std::optional<double> value = finiteNumber(stored);
    // A finite double beyond float range, such as 1e40, gives the fallback instead of an infinity.
    if (!value || std::abs(*value) > std::numeric_limits<float>::max())
        return fallback;
    return static_cast<float>(*value);
}

double readDouble(const QString &stored, double fallback)
{
    return finiteNumber(stored).value_or(fallback);
}

QString text(const QString &value)
{
    // Double quotes are added when the value has leading or trailing whitespace or already starts
    // and ends with matching quotes: both " a" and 'x' gain them.
    if (value != value.trimmed() || enclosedInQuotes(value))
        return u'"' + value + u'"';
    return value;
}

QString readText(const QString &stored, const QString &fallback)
{
    // Only a null string falls back; an empty stored value stays empty.
    return stored.isNull() ? fallback : stored;
}

QString linesText(const QString &value)
{
    QString joined = value;
    // CRLF is replaced first, so a Windows line break becomes one ~ rather than two: a, CRLF, b
    // gives a~b.
    joined.replace(QLatin1String("\r\n"), QLatin1String("~"));
    joined.replace(u'\r', u'~');
    joined.replace(u'\n', u'~');
    return text(joined);
}

QString readLines(const QString &stored)
{
    QString lines = readText(stored);
    // Every ~ comes back as \n, whatever line-break style the text was written with.
    lines.replace(u'~', u'\n');
    return lines;
}

QString schoolNameText(const QString &value)
{
    QString name = value;
    // Double quotes become ^ before the line formatting, so none reaches text()'s quote test:
    // School "5" is stored as School ^5^.
    name.replace(u'"', u'^');
    return linesText(name);
}

QString readSchoolName(const QString &stored)
{
    QString name = readLines(stored);
    // Turns each ^ back into a double quote after the lines are restored.
    name.replace(u'^', u'"');
    return name;
}

} // namespace blankomat::SettingsValues
