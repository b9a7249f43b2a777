#pragma once

#include "util/ReadLimits.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

struct zip;

namespace blankomat {

// A zip package held in memory, read with limits that keep a hostile file from exhausting
// memory: each entry may expand to at most kMaxEntrySize bytes, and a large entry may not
// expand more than kMaxRatio times its compressed size. Failures throw SpreadsheetError with
// the messages of SpreadsheetMessages, naming `displayName`.
class ZipArchive
{
public:
    static constexpr qint64 kMaxEntrySize = ReadLimits::kMaxZipEntryBytes;
    static constexpr qint64 kMaxRatio = ReadLimits::kMaxZipRatio;
    static constexpr qint64 kRatioCheckedFrom = ReadLimits::kZipRatioCheckedFrom;

    // Takes a copy-free reference to `data` (QByteArray is shared); throws kCorrupt when the
    // bytes are not a consistent zip archive.
    ZipArchive(const QByteArray &data, const QString &displayName);
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // Entry names in archive order.
    const QStringList &names() const { return m_names; }
    // The name as stored for a case-insensitive name without a leading "/"; empty when absent.
    QString find(const QString &name) const;
    bool contains(const QString &name) const { return !find(name).isEmpty(); }
    // The entry's bytes; throws on an encrypted, oversized, bomb-like or damaged entry.
    QByteArray read(const QString &name) const;

    // Builds a zip from (name, bytes) pairs in the given order, deflating each.
    static QByteArray write(const std::vector<std::pair<QString, QByteArray>> &entries);

private:
    QByteArray m_data;
    QString m_displayName;
    zip *m_zip = nullptr;
    QStringList m_names;
};

} // namespace blankomat
