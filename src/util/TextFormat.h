#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace blankomat {

// Texts shown to the user. Numbers and dates follow the default QLocale, which the
// program sets to the user's locale at start (decimal comma and dd.MM.yyyy on a Russian system).
namespace TextFormat {

// Fills a pattern with "%S" (text), "%D" (whole number), "%.3D" (whole number of at least
// three digits, leading zeros), "%4.1F" (one decimal in at least four characters) and "%%".
// Letters are case-insensitive; a width pads on the left with blanks. A placeholder with no
// argument left is kept as it stands.
QString format(const QString &pattern, const QVariantList &args);

// A number with the given count of decimals and the user's decimal separator.
QString number(double value, int decimals);

// The shortest decimal text of a number with the user's decimal separator ("37,4", "50").
QString shortestNumber(double value);

// Reads a number written with the user's decimal separator; ok is false for anything else.
double parseNumber(const QString &text, bool *ok);

// The user's short date ("05.06.2025" on a Russian system) and its reader.
QString shortDate(const QDate &date);
QDate parseShortDate(const QString &text);

} // namespace TextFormat
} // namespace blankomat
