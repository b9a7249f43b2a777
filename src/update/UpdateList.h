#pragma once

#include <QByteArray>
#include <QString>

namespace blankomat {

// The update list "last_versions.ini" of the product's web site: an INI text whose section
// "Blankomat" names the newest version, its importance and the installer's file name.
class UpdateList
{
public:
    static constexpr qint64 MaxBytes = 64 * 1024;  // a longer list is refused unread

    static UpdateList fromBytes(const QByteArray &bytes);

    QString LastVersion;     // empty when missing
    QString Importance;      // "Critical" for an urgent update
    QString SetupFileName;   // found under "/downloads/" on the same site

    // The installer to offer to a program of the given version: SetupFileName when
    // LastVersion is newer and the name is a plain file name, else empty.
    QString offerFor(const QString &programVersion) const;

    // A name without folders, drive or control characters, so it can neither leave the
    // "/downloads/" folder of the site nor steer the proposed local path.
    static bool isPlainFileName(const QString &name);
};

} // namespace blankomat
