/*
 * Formats and reads numbers, dates and placeholder patterns by the default QLocale. format copies
 * the pattern character by character and hands each '%' to parsePlaceholder. When the placeholder
 * parses and an argument remains, render replaces it, taking arguments in order; render uses
 * wholeNumber for D and number for F. Each number and date function builds a fresh default QLocale
 * per call, so it follows whatever default is set at that moment.
 */
#include "util/TextFormat.h"

#include <QLocale>

namespace blankomat::TextFormat {

namespace {

struct Placeholder
{
    // 0 means no padding; -1 in precision means none was given.
    int width = 0;
    int precision = -1;
    QChar type;
    qsizetype length = 0;  // characters of the pattern that the placeholder covers
};

// Parses "%[width][.precision]type" at pattern[pos] (pattern[pos] is '%').
bool parsePlaceholder(const QString &pattern, qsizetype pos, Placeholder &p)
{
    // i starts just after the '%'. readDigits leaves its target at 0 and returns false when no
    // digit follows, so an absent width reads as 0.
    qsizetype i = pos + 1;
    auto readDigits = [&](int &into) {
        bool any = false;
        into = 0;
        while (i < pattern.size() && pattern[i].isDigit()) {
            into = into * 10 + pattern[i].digitValue();
            ++i;
            any = true;
        }
        return any;
    };
    readDigits(p.width);
    if (i < pattern.size() && pattern[i] == u'.') {
        ++i;
        // A dot must be followed by digits, so "%.F" is not a placeholder.
        if (!readDigits(p.precision))
            return false;
    }
    if (i >= pattern.size())
        return false;
    // The letter is upper-cased, so "%d" and "%D" act alike.
    p.type = pattern[i].toUpper();
    if (p.type != u'S' && p.type != u'D' && p.type != u'F')
        return false;
    // Counts from '%' through the type letter: "%4.1F" gives 5.
    p.length = i - pos + 1;
    return true;
}

QString wholeNumber(qlonglong value, int minDigits)
{
    // The magnitude is padded and the sign added afterwards: -7 with three digits gives "-007".
    QString digits = QString::number(value < 0 ? -value : value);
    if (minDigits > digits.size())
        digits = QString(minDigits - digits.size(), u'0') + digits;
    return value < 0 ? u'-' + digits : digits;
}

QString render(const Placeholder &p, const QVariant &arg)
{
    QString text;
    // D with no precision passes -1, which pads nothing. F with none gets two decimals. The width
    // counts sign and separator, so 3.14159 under "%6.2F" in a Russian locale becomes "  3,14".
    if (p.type == u'S')
        text = arg.toString();
    else if (p.type == u'D')
        text = wholeNumber(arg.toLongLong(), p.precision);
    else
        text = number(arg.toDouble(), p.precision < 0 ? 2 : p.precision);
    // Text longer than the width is left whole, not cut.
    if (p.width > text.size())
        text = QString(p.width - text.size(), u' ') + text;
    return text;
}

} // namespace

// Example: "%.3D%%" with {7}. The placeholder parses with precision 3 and length 4 and renders
// "007". pos jumps to the 'D', and the "%%" then adds '%', giving "007%".
QString format(const QString &pattern, const QVariantList &args)
{
    QString out;
    out.reserve(pattern.size() + 16);
    qsizetype next = 0;
    for (qsizetype pos = 0; pos < pattern.size(); ++pos) {
        const QChar c = pattern[pos];
        if (c != u'%') {
            out += c;
            continue;
        }
        // "%%" is handled before parsing, so it never takes an argument.
        if (pos + 1 < pattern.size() && pattern[pos + 1] == u'%') {
            out += u'%';
            ++pos;
            continue;
        }
        Placeholder p;
        // An unparsable '%', or one with no argument left, is copied as a plain character.
        // Scanning resumes right after it, so the rest of the placeholder appears literally.
        if (!parsePlaceholder(pattern, pos, p) || next >= args.size()) {
            out += c;
            continue;
        }
        out += render(p, args[next++]);
        // Moves to the type letter; the loop's ++pos then steps past it.
        pos += p.length - 1;
    }
    return out;
}

QString number(double value, int decimals)
{
    QLocale locale;
    // Without group separators, 1234.5 prints as "1234,5" in a Russian locale.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

QString shortestNumber(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // FloatingPointShortest gives the fewest digits that read back to the same double.
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

double parseNumber(const QString &text, bool *ok)
{
    QLocale locale;
    // Text containing the locale's group separator is refused (ok false), not read past.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    return locale.toDouble(text.trimmed(), ok);
}

QString shortDate(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QDate parseShortDate(const QString &text)
{
    const QLocale locale;
    const QString fmt = locale.dateFormat(QLocale::ShortFormat);
    QDate date = locale.toDate(text.trimmed(), fmt);
    // With a four-digit year in the short format, the reader's result stands, invalid on failure.
    if (fmt.contains(QLatin1String("yyyy")))
        return date;
    if (date.isValid()) {
        // A two-digit year lies within fifty years of today, as the desktop reads it.
        if (date.year() + 100 <= QDate::currentDate().year() + 50)
            date = date.addYears(100);
        return date;
    }
    // A short format with a two-digit year still reads a four-digit one.
    QString longYear = fmt;
    // "dd.MM.yy" becomes "dd.MM.yyyy", so "05.06.2025" is read after the two-digit reading failed.
    longYear.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toDate(text.trimmed(), longYear);
}

} // namespace blankomat::TextFormat
