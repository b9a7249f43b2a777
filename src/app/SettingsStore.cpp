/*
 * Loads and saves the sealed settings file. load first classifies what stands at the store path,
 * then reads at most MaxStoreSize bytes, opens them with SettingsCipher and parses the INI text
 * through SettingsIni; on any failure it tries to rename the file to the damaged path. save seals
 * the INI bytes and writes them through QSaveFile, but first retries that rename when a damaged
 * store was left in place, returning false without writing if it fails again.
 */
#include "app/SettingsStore.h"

#include "app/SettingsIni.h"
#include "util/AppPaths.h"
#include "util/SettingsCipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace blankomat {

namespace {
std::filesystem::path fsPath(const QString &path)
{
    // Goes through UTF-16 so a folder with non-ASCII characters keeps its exact name for
    // std::filesystem.
    return std::filesystem::path(path.toStdU16String());
}
} // namespace

SettingsStore::SettingsStore(const QString &folder)
    : m_folder(AppPaths::withSlash(folder))
{
}

QString SettingsStore::storePath() const
{
    return m_folder + QStringLiteral("common.dat");
}

QString SettingsStore::damagedPath() const
{
    return storePath() + QStringLiteral(".damaged");
}

StoredSettings SettingsStore::load()
{
    StoredSettings settings;
    m_damagedInPlace = false;
    const QFileInfo info(storePath());
    // A dangling symlink fails exists() yet is a symlink, so it falls through to isFile and is
    // reported NotAFile rather than NoStore.
    if (!info.exists() && !info.isSymLink()) {
        m_status = LoadStatus::NoStore;
        return settings;
    }
    if (!info.isFile()) {
        m_status = LoadStatus::NotAFile;
        return settings;
    }
    if (readStore(settings)) {
        m_status = LoadStatus::Loaded;
        return settings;
    }
    m_status = LoadStatus::Damaged;
    // When the rename fails the file stays where it is, and the next save must move it first.
    m_damagedInPlace = !moveDamagedAside();
    return StoredSettings();
}

bool SettingsStore::readStore(StoredSettings &settings) const
{
    QFile file(storePath());
    // Size is checked before reading, and the read itself is capped at one byte above the limit.
    if (!file.open(QIODevice::ReadOnly) || file.size() > SettingsCipher::MaxStoreSize)
        return false;
    const QByteArray sealed = file.read(SettingsCipher::MaxStoreSize + 1);
    if (file.error() != QFileDevice::NoError)
        return false;
    QByteArray plain;
    if (SettingsCipher::open(sealed, plain) != SettingsCipher::OpenResult::Opened)
        return false;
    settings = SettingsIni::read(IniDocument::fromBytes(plain));
    return true;
}

bool SettingsStore::moveDamagedAside() const
{
    // Replaces an older damaged store in one step.
    std::error_code error;
    std::filesystem::rename(fsPath(storePath()), fsPath(damagedPath()), error);
    return !error;
}

bool SettingsStore::save(const StoredSettings &settings)
{
    if (m_damagedInPlace) {
        if (!moveDamagedAside())
            return false;
        m_damagedInPlace = false;
    }
    // Creates the folder on the first save; if that fails, opening the file below fails too.
    QDir().mkpath(m_folder);
    const QByteArray sealed = SettingsCipher::seal(SettingsIni::write(settings).toBytes());
    // An empty result means sealing failed; nothing is written.
    if (sealed.isEmpty())
        return false;
    QSaveFile file(storePath());
    // Unbuffered: a buffered write that fails only when commit flushes it (a full disk) is
    // not reported by commit, which would then put an empty store in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(sealed) != sealed.size()) {
        // A short write discards the temporary file, so the old store stays.
        file.cancelWriting();
        return false;
    }
    // commit puts the finished file in the store's place in one step.
    return file.commit();
}

} // namespace blankomat
