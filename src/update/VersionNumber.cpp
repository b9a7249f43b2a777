/*
 * Parses dotted version texts into lists of numbers and orders them part by part, with the shorter
 * list padded by zeros.
 */
#include "update/VersionNumber.h"

namespace blankomat {

std::optional<VersionNumber> VersionNumber::parse(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'.');
    VersionNumber version;
    for (const QString &part : parts) {
        // Nine digits at most keep every part within int, since 999999999 is below 2147483647.
        if (part.isEmpty() || part.size() > 9)
            return std::nullopt;
        for (const QChar c : part) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
        }
        version.m_parts.append(part.toInt());
    }
    return version;
}

bool VersionNumber::isNewer(const QString &candidate, const QString &current)
{
    const auto newer = parse(candidate);
    const auto running = parse(current);
    return newer && running && newer->compare(*running) > 0;
}

int VersionNumber::compare(const VersionNumber &other) const
{
    const qsizetype count = qMax(m_parts.size(), other.m_parts.size());
    for (qsizetype i = 0; i < count; ++i) {
        const int mine = m_parts.value(i, 0);
        const int theirs = other.m_parts.value(i, 0);
        if (mine != theirs)
            return mine < theirs ? -1 : 1;
    }
    return 0;
}

} // namespace blankomat
