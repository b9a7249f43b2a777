#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace blankomat {

// A read-only view of an OLE compound file (the container of .xls workbooks and of
// password-protected Office Open XML books), enough to list and read its streams. Every
// sector chain is bounded by the file's sector count and visits each sector at most once, and
// no stream may claim more than the file holds, so a damaged or looping file ends in an error
// and memory stays a small multiple of the file's size.
class CompoundFile
{
public:
    static bool hasSignature(const QByteArray &bytes);

    // Throws SpreadsheetError(kCorrupt) when the structure does not hold together.
    CompoundFile(const QByteArray &bytes, const QString &displayName);

    QStringList streamNames() const;
    bool hasStream(const QString &name) const;
    // The stream's bytes; std::nullopt when there is no such stream.
    std::optional<QByteArray> stream(const QString &name) const;

private:
    struct Entry
    {
        QString name;
        int type = 0;
        quint32 start = 0;
        quint64 size = 0;
    };
    quint32 u32(qint64 offset) const;
    // Without a size the chain runs to its end.
    QByteArray chain(quint32 start, std::optional<quint64> size, bool mini) const;
    [[noreturn]] void fail() const;

    QByteArray m_bytes;
    QString m_displayName;
    int m_sectorSize = 512;
    int m_miniSectorSize = 64;
    quint32 m_miniCutoff = 4096;
    std::vector<quint32> m_fat;
    std::vector<quint32> m_miniFat;
    std::vector<Entry> m_entries;
    QByteArray m_miniStream;
};

} // namespace blankomat
