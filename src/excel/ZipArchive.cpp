/*
 * Opens an in-memory zip package to read its entries under size, ratio and encryption checks, and
 * builds new packages from named byte arrays. The constructor opens libzip over m_data and lists
 * entry names in index order. read looks a name up case-insensitively through find, checks the
 * directory entry, then streams the data under kMaxEntrySize. write needs no open archive: it
 * assembles a fresh archive in a memory source and returns its bytes, or an empty array on any
 * failure. Read failures throw SpreadsheetError naming the display name.
 */
#include "excel/ZipArchive.h"

#include "excel/SpreadsheetError.h"

#include <zip.h>

namespace blankomat {

using namespace SpreadsheetMessages;

ZipArchive::ZipArchive(const QByteArray &data, const QString &displayName)
    : m_data(data), m_displayName(displayName)
{
    zip_error_t error;
    zip_error_init(&error);
    // The source reads m_data's bytes without owning them (freep 0), so the member copy must
    // outlive m_zip; ZIP_CHECKCONS asks libzip for extra consistency checks on open.
    zip_source_t *source = zip_source_buffer_create(m_data.constData(), zip_uint64_t(m_data.size()), 0, &error);
    if (source)
        m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_zip) {
        // When opening fails, the source still belongs to the caller and is freed here.
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        throw SpreadsheetError(kCorrupt.arg(displayName));
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        // An entry whose name cannot be read is listed as an empty string, which keeps m_names
        // aligned with entry indices.
        m_names << QString::fromUtf8(name ? name : "");
    }
}

ZipArchive::~ZipArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

QString ZipArchive::find(const QString &name) const
{
    // Leading slashes are dropped so absolute part names such as "/xl/workbook.xml" match; the
    // first case-insensitive match wins and its stored spelling is returned.
    QString wanted = name;
    while (wanted.startsWith(u'/'))
        wanted.remove(0, 1);
    for (const QString &n : m_names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

QByteArray ZipArchive::read(const QString &name) const
{
    const QString stored = find(name);
    if (stored.isEmpty())
        throw SpreadsheetError(kCorrupt.arg(m_displayName));
    const QByteArray utf8 = stored.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(m_zip, utf8.constData(), ZIP_FL_ENC_GUESS, &st) != 0)
        throw SpreadsheetError(kCorrupt.arg(m_displayName));
    // Encrypted entries are refused as password-protected before any data is read.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        throw SpreadsheetError(kPassword.arg(m_displayName));
    if ((st.valid & ZIP_STAT_SIZE) && qint64(st.size) > kMaxEntrySize)
        throw SpreadsheetError(kTooLarge.arg(m_displayName));
    // The expansion check applies only to larger entries: 10,000,000 bytes from 10,000 compressed
    // gives a ratio of 1000, compared with kMaxRatio; qMax keeps a zero compressed size from
    // dividing by zero.
    if ((st.valid & ZIP_STAT_SIZE) && (st.valid & ZIP_STAT_COMP_SIZE) && qint64(st.size) > kRatioCheckedFrom
        && qint64(st.size) / qMax<qint64>(1, qint64(st.comp_size)) > kMaxRatio)
        throw SpreadsheetError(kTooLarge.arg(m_displayName));

    zip_file_t *file = zip_fopen(m_zip, utf8.constData(), ZIP_FL_ENC_GUESS);
    if (!file)
        throw SpreadsheetError(kCorrupt.arg(m_displayName));
    // The sizes in the directory may lie: read against the limit, not against them. A part
    // that grows past the size its directory entry gives is corrupt (the checksum would say so
    // at its end): stopped there, it never takes more than it claimed.
    const bool sizeKnown = st.valid & ZIP_STAT_SIZE;
    const qint64 expected = sizeKnown ? qint64(st.size) : 0;
    QByteArray bytes;
    // The reservation is capped by kMaxEntrySize whatever the directory claims, and is 0 when no
    // size is known.
    bytes.reserve(qsizetype(qMin<qint64>(expected, kMaxEntrySize)));
    char chunk[65536];
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk, sizeof chunk);
        if (got < 0) {
            zip_fclose(file);
            throw SpreadsheetError(kCorrupt.arg(m_displayName));
        }
        if (got == 0)
            break;
        if (sizeKnown && bytes.size() + got > expected) {
            zip_fclose(file);
            throw SpreadsheetError(kCorrupt.arg(m_displayName));
        }
        if (bytes.size() + got > kMaxEntrySize) {
            zip_fclose(file);
            throw SpreadsheetError(kTooLarge.arg(m_displayName));
        }
        bytes.append(chunk, qsizetype(got));
    }
    // An error reported on close also counts as corruption, so bytes are returned only when libzip
    // finished the entry without complaint.
    if (zip_fclose(file) != 0)
        throw SpreadsheetError(kCorrupt.arg(m_displayName));
    return bytes;
}

QByteArray ZipArchive::write(const std::vector<std::pair<QString, QByteArray>> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer source receives the archive; zip_source_keep holds an extra reference so the
    // buffer survives zip_close and can be read afterwards.
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        zip_error_fini(&error);
        return {};
    }
    zip_source_keep(buffer);
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    // Each failure after this point releases the archive and the extra reference on the buffer,
    // then returns an empty array.
    auto fail = [&]() {
        if (archive)
            zip_discard(archive);
        zip_source_free(buffer);
        return QByteArray();
    };
    if (!archive)
        return fail();
    for (const auto &[name, bytes] : entries) {
        // The source points into the entry's bytes without copying them, so entries must stay
        // unchanged until zip_close writes them.
        zip_source_t *src = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!src)
            return fail();
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        // zip_file_add leaves a failed source with the caller, so it is freed here.
        if (index < 0) {
            zip_source_free(src);
            return fail();
        }
        // Each entry is stored with deflate at level 6; the result of this call is not checked.
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
    }
    if (zip_close(archive) != 0) {
        archive = nullptr;
        zip_source_free(buffer);
        return {};
    }
    archive = nullptr;
    QByteArray out;
    zip_stat_t st;
    zip_stat_init(&st);
    // After closing, the buffer holds the finished archive; it is reopened and read whole, and a
    // short read yields an empty result.
    if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
        out.resize(qsizetype(st.size));
        const zip_int64_t got = zip_source_read(buffer, out.data(), st.size);
        zip_source_close(buffer);
        if (got != zip_int64_t(st.size))
            out.clear();
    }
    zip_source_free(buffer);
    return out;
}

} // namespace blankomat
