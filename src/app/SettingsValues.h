#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace blankomat {

// The value formats of the settings store's INI text. Writers give the text of a value;
// readers take the value as the INI layer returns it (trimmed, one pair of enclosing quotes
// removed, null when the key is missing) and give the fallback for a missing or unreadable
// one. Numbers and dates follow the user's locale (QLocale()).
namespace SettingsValues {

// Booleans: "1" or "0"; any whole number other than 0 reads true.
QString boolText(bool value);
bool readBool(const QString &stored, bool fallback);

// Whole numbers in decimal digits; "0x" introduces a hexadecimal value; a sign may lead.
QString intText(int value);
std::optional<int> wholeNumber(const QString &stored);
int readInt(const QString &stored, int fallback);

// The user's short date, with the year widened to four digits where the short format has
// two, so a date never changes its century on the way back.
QString dateText(const QDate &date);
QDate readDate(const QString &stored, const QDate &fallback);

// The shortest decimal text with the user's decimal separator; a float is written with
// the digits of its own precision ("0,1", not "0,10000000149").
QString floatText(float value);
QString doubleText(double value);
float readFloat(const QString &stored, float fallback);
double readDouble(const QString &stored, double fallback);

// Texts as they are. A text that reading would change (blanks around it, or wholly enclosed
// in quotes) is written inside one more pair of double quotes, which reading removes again.
QString text(const QString &value);
QString readText(const QString &stored, const QString &fallback = QString());

// Multi-line texts: each line break is written as "~" and every "~" reads as a line break.
QString linesText(const QString &value);
QString readLines(const QString &stored);

// The school name: lines as above, and each double quote written as "^" (read back as one).
QString schoolNameText(const QString &value);
QString readSchoolName(const QString &stored);

} // namespace SettingsValues
} // namespace blankomat
