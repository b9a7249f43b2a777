#pragma once

#include "app/StoredSettings.h"

#include <QString>

namespace blankomat {

// The settings store "common.dat" in one folder. The INI text is deciphered and parsed in
// memory and never touches the disk in plain form. A save replaces the store atomically: a
// crash or a full disk leaves either the previous store or the new one.
//
// A file that is not a readable store of this program (damaged, tampered, cut short, from a
// newer format) gives every default; it is moved aside to "common.dat.damaged" (replacing an
// older one there) so that the next save does not destroy what may still be recovered.
class SettingsStore
{
public:
    enum class LoadStatus {
        NoStore,    // first start
        Loaded,
        Damaged,    // moved aside, or left in place when it could not be moved
        NotAFile,   // something else (a folder) bears the store's name; left as it is
    };

    explicit SettingsStore(const QString &folder);

    QString storePath() const;
    QString damagedPath() const;

    StoredSettings load();
    LoadStatus lastLoadStatus() const { return m_status; }

    // False when the store could not be written; the previous store is then unchanged.
    bool save(const StoredSettings &settings);

private:
    bool readStore(StoredSettings &settings) const;
    bool moveDamagedAside() const;

    QString m_folder;
    LoadStatus m_status = LoadStatus::NoStore;
    // A damaged store that is still in the store's place must be moved before a save.
    bool m_damagedInPlace = false;
};

} // namespace blankomat
