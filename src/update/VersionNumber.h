#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace blankomat {

// A program version such as "3.4.1.0": dot-separated whole numbers, compared part by part as
// numbers, missing trailing parts counting as 0 (so 3.10 is newer than 3.4.1 and 3.4.1 equals
// 3.4.1.0).
class VersionNumber
{
public:
    // Digits and dots only, one to nine digits per part, surrounding blanks ignored;
    // anything else (an empty text, "3.4.1-beta", "3..4") gives nothing.
    static std::optional<VersionNumber> parse(const QString &text);

    // True only when both texts parse and candidate is greater than current.
    static bool isNewer(const QString &candidate, const QString &current);

    int compare(const VersionNumber &other) const;

private:
    QList<int> m_parts;
};

} // namespace blankomat
