/*
 * Reads named streams out of a compound file held in memory. The constructor checks the header,
 * gathers the FAT from the header's list and the DIFAT chain, reads the directory through the FAT,
 * and loads the mini stream and mini FAT when present. After that, all member functions are const.
 * stream looks an entry up by name and passes its start and size to chain, which follows either
 * the FAT over the file or the mini FAT over the mini stream. Malformed values go through fail,
 * which throws a SpreadsheetError naming the file.
 */
#include "excel/CompoundFile.h"

#include "excel/SpreadsheetError.h"

#include <QtEndian>

namespace blankomat {

namespace {
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFree = 0xFFFFFFFF;
const char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
} // namespace

bool CompoundFile::hasSignature(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray::fromRawData(kSignature, 8));
}

void CompoundFile::fail() const
{
    throw SpreadsheetError(SpreadsheetMessages::kCorrupt.arg(m_displayName));
}

quint32 CompoundFile::u32(qint64 offset) const
{
    // Header and table reads go through this bounds check, so a truncated file throws instead of
    // reading past the buffer.
    if (offset < 0 || offset + 4 > m_bytes.size())
        fail();
    return qFromLittleEndian<quint32>(m_bytes.constData() + offset);
}

CompoundFile::CompoundFile(const QByteArray &bytes, const QString &displayName)
    : m_bytes(bytes), m_displayName(displayName)
{
    // The 512-byte minimum covers the header, whose fields are read at fixed offsets below.
    if (!hasSignature(bytes) || bytes.size() < 512)
        fail();
    const int shift = qFromLittleEndian<quint16>(bytes.constData() + 0x1E);
    const int miniShift = qFromLittleEndian<quint16>(bytes.constData() + 0x20);
    // Only shift values 9 and 12, meaning 512- or 4096-byte sectors, and a mini shift of 6,
    // meaning 64 bytes, are accepted.
    if ((shift != 9 && shift != 12) || miniShift != 6)
        fail();
    m_sectorSize = 1 << shift;
    m_miniSectorSize = 1 << miniShift;
    m_miniCutoff = u32(0x38);
    const quint32 fatSectors = u32(0x2C);
    const quint32 firstDir = u32(0x30);
    const quint32 firstMiniFat = u32(0x3C);
    quint32 difatSector = u32(0x44);
    // Sectors that lie in the file, the last one possibly cut short.
    const qint64 sectorCount = qMax<qint64>(0, (bytes.size() - 1) / m_sectorSize);
    if (fatSectors > quint64(sectorCount))
        fail();

    // The FAT's own sectors: 109 in the header, the rest in the DIFAT chain. A sector named
    // twice (in either list) is a loop or a forgery, and is refused.
    std::vector<bool> used(size_t(sectorCount), false);
    // claim marks a sector as used by the FAT or the DIFAT, and fails on a repeat or on a sector
    // outside the file.
    auto claim = [&](quint32 sector) {
        if (sector >= quint64(sectorCount) || used[sector])
            fail();
        used[sector] = true;
    };
    std::vector<quint32> fatList;
    // The header supplies at most 109 FAT sector numbers, and collection stops once fatSectors
    // have been gathered.
    for (int i = 0; i < 109 && fatList.size() < fatSectors; ++i)
        fatList.push_back(u32(0x4C + 4 * i));
    // The last slot of each DIFAT sector links to the next one, so a 512-byte sector lists 127 FAT
    // sectors.
    const int perDifatSector = m_sectorSize / 4 - 1;
    while (fatList.size() < fatSectors && difatSector != kEndOfChain && difatSector != kFree) {
        claim(difatSector);
        const qint64 base = qint64(difatSector + 1) * m_sectorSize;
        for (int i = 0; i < perDifatSector && fatList.size() < fatSectors; ++i)
            fatList.push_back(u32(base + 4 * i));
        difatSector = u32(base + 4 * perDifatSector);
    }
    // A DIFAT chain that ends before listing every FAT sector means the file is damaged.
    if (fatList.size() < fatSectors)
        fail();
    // Entries beyond the file's sectors could only point outside it: they are not kept.
    m_fat.reserve(size_t(qMin<qint64>(sectorCount, qint64(fatSectors) * (m_sectorSize / 4))));
    for (quint32 s : fatList) {
        claim(s);
        const qint64 base = qint64(s + 1) * m_sectorSize;
        for (int i = 0; i < m_sectorSize / 4 && qint64(m_fat.size()) < sectorCount; ++i)
            m_fat.push_back(u32(base + 4 * i));
    }

    const QByteArray dir = chain(firstDir, std::nullopt, false);
    for (qsizetype off = 0; off + 128 <= dir.size(); off += 128) {
        const char *e = dir.constData() + off;
        Entry entry;
        // The stored name length is in bytes and includes the terminating zero. The cap of 64
        // keeps the read inside the entry, and bytes / 2 − 1 characters leaves the terminator out.
        const int nameBytes = qMin<int>(64, qFromLittleEndian<quint16>(e + 0x40));
        entry.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(e), qMax(0, nameBytes / 2 - 1));
        entry.type = quint8(e[0x42]);
        entry.start = qFromLittleEndian<quint32>(e + 0x74);
        entry.size = qFromLittleEndian<quint32>(e + 0x78);  // version 3 files keep only 32 bits
        m_entries.push_back(entry);
    }
    // The first directory entry must have type 5, and its start and size locate the mini stream.
    if (m_entries.empty() || m_entries[0].type != 5)
        fail();
    if (firstMiniFat != kEndOfChain && firstMiniFat != kFree) {
        m_miniStream = chain(m_entries[0].start, m_entries[0].size, false);
        const QByteArray miniFat = chain(firstMiniFat, std::nullopt, false);
        // As with the FAT, entries past the mini stream's sectors are dropped.
        const qsizetype miniSectors = m_miniStream.size() / m_miniSectorSize;
        for (qsizetype i = 0; i + 4 <= miniFat.size() && qsizetype(m_miniFat.size()) < miniSectors; i += 4)
            m_miniFat.push_back(qFromLittleEndian<quint32>(miniFat.constData() + i));
    }
}

// Follows a chain of sectors. Each sector may appear once, so a chain is never longer than its
// table, and a stated size larger than the file holds is refused before anything is copied.
QByteArray CompoundFile::chain(quint32 start, std::optional<quint64> size, bool mini) const
{
    const std::vector<quint32> &table = mini ? m_miniFat : m_fat;
    const int unit = mini ? m_miniSectorSize : m_sectorSize;
    const QByteArray &source = mini ? m_miniStream : m_bytes;
    // With 512-byte sectors and a table of 10 entries, any stated size above 5120 fails here.
    if (size && *size > quint64(table.size()) * quint64(unit))
        fail();
    QByteArray out;
    if (size)
        out.reserve(qsizetype(*size));
    // visited refuses a sector met twice, which would otherwise loop forever.
    std::vector<bool> visited(table.size(), false);
    quint32 sector = start;
    while (sector != kEndOfChain && !(size && quint64(out.size()) >= *size)) {
        if (sector >= table.size() || visited[sector])
            fail();
        visited[sector] = true;
        // Mini sectors count from the start of the mini stream; regular sectors count from after
        // the header.
        const qint64 base = mini ? qint64(sector) * unit : qint64(sector + 1) * unit;
        if (base >= source.size())
            fail();
        // The file's last sector may be short, so only the bytes that exist are copied.
        out.append(source.constData() + base, qMin<qint64>(unit, source.size() - base));
        sector = table[sector];
    }
    if (size) {
        if (quint64(out.size()) < *size)
            fail();
        // Chains end on whole sectors, so the result is cut to the stated size.
        out.truncate(qsizetype(*size));
    }
    return out;
}

QStringList CompoundFile::streamNames() const
{
    QStringList names;
    for (const Entry &e : m_entries)
        if (e.type == 2)
            names << e.name;
    return names;
}

bool CompoundFile::hasStream(const QString &name) const
{
    // The match ignores case, as stream does when it looks names up.
    return streamNames().contains(name, Qt::CaseInsensitive);
}

std::optional<QByteArray> CompoundFile::stream(const QString &name) const
{
    // The first matching stream entry decides, and entries of other types are ignored.
    for (const Entry &e : m_entries) {
        if (e.type != 2 || e.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (e.size == 0)
            return QByteArray();
        // Streams smaller than the mini cutoff are read from the mini stream through the mini FAT.
        if (e.size < m_miniCutoff)
            return chain(e.start, e.size, true);
        return chain(e.start, e.size, false);
    }
    return std::nullopt;
}

} // namespace blankomat
