/*
 * Reads little-endian integers and strings from a body split into pieces as if it were one stream.
 * m_piece and m_pos mark the position, and m_left counts the bytes still unread across all pieces.
 * Each read returns false instead of running past the last piece. Strings restart at each piece
 * boundary behind a new flags byte.
 */
#include "excel/XlsContinuedReader.h"

#include <QtEndian>

namespace blankomat {

XlsContinuedReader::XlsContinuedReader(std::vector<QByteArrayView> pieces) : m_pieces(std::move(pieces))
{
    for (const QByteArrayView &piece : m_pieces)
        m_left += piece.size();
}

XlsContinuedReader::XlsContinuedReader(QByteArrayView body) : m_pieces{body}, m_left(body.size())
{
}

bool XlsContinuedReader::ensureData()
{
    // Empty pieces are stepped over too; false means every piece is used up.
    while (m_piece < m_pieces.size() && m_pos >= m_pieces[m_piece].size()) {
        ++m_piece;
        m_pos = 0;
    }
    return m_piece < m_pieces.size();
}

bool XlsContinuedReader::u8(quint8 &value)
{
    if (!ensureData())
        return false;
    value = quint8(m_pieces[m_piece][m_pos++]);
    --m_left;
    return true;
}

bool XlsContinuedReader::u16(quint16 &value)
{
    quint8 lo = 0, hi = 0;
    if (!u8(lo) || !u8(hi))
        return false;
    value = quint16(lo | (hi << 8));
    return true;
}

bool XlsContinuedReader::u32(quint32 &value)
{
    quint16 lo = 0, hi = 0;
    if (!u16(lo) || !u16(hi))
        return false;
    value = quint32(lo) | (quint32(hi) << 16);
    return true;
}

bool XlsContinuedReader::skip(quint64 count)
{
    while (count > 0) {
        if (!ensureData())
            return false;
        // Each pass takes at most what is left of the current piece, so a count spanning several
        // pieces is consumed one piece at a time.
        const quint64 here = quint64(m_pieces[m_piece].size() - m_pos);
        const quint64 step = qMin(here, count);
        m_pos += qsizetype(step);
        m_left -= qint64(step);
        count -= step;
    }
    return true;
}

bool XlsContinuedReader::chars(quint32 count, bool wide, QString &out)
{
    out.clear();
    if (m_left < qint64(count))  // at least one byte per character
        return false;
    out.reserve(qsizetype(count));
    bool firstPiece = true;
    while (count > 0) {
        // A following piece's flags byte has a low bit that sets the width, so one string can
        // switch between one and two bytes per character.
        if (!firstPiece || m_pos >= m_pieces[m_piece].size()) {
            // The characters go on in the next piece, behind a new flags byte.
            ++m_piece;
            m_pos = 0;
            quint8 flags = 0;
            if (m_piece >= m_pieces.size() || m_pieces[m_piece].isEmpty())
                return false;
            flags = quint8(m_pieces[m_piece][m_pos++]);
            --m_left;
            wide = flags & 0x01;
        }
        firstPiece = false;
        const QByteArrayView piece = m_pieces[m_piece];
        const qsizetype width = wide ? 2 : 1;
        // Example: 5 wide characters with 6 bytes left in the piece read 3 here. If the next
        // piece's flags byte is 0, the other 2 are read as single bytes.
        const quint32 n = quint32(qMin<qint64>(count, (piece.size() - m_pos) / width));
        const uchar *p = reinterpret_cast<const uchar *>(piece.data()) + m_pos;
        for (quint32 i = 0; i < n; ++i)
            out.append(QChar(wide ? qFromLittleEndian<quint16>(p + 2 * i) : quint16(p[i])));
        m_pos += qsizetype(n) * width;
        m_left -= qint64(n) * width;
        count -= n;
        if (count > 0 && m_pos < piece.size())
            return false;  // half a wide character before the piece ends
    }
    return true;
}

bool XlsContinuedReader::unicodeString(QString &out, bool byteCount)
{
    quint16 count = 0;
    quint8 flags = 0;
    if (byteCount) {
        quint8 c = 0;
        if (!u8(c))
            return false;
        count = c;
    } else if (!u16(count)) {
        return false;
    }
    if (!u8(flags))
        return false;
    quint16 runs = 0;
    quint32 phonetic = 0;
    // Flag 0x08 adds a run count and flag 0x04 adds the byte size of a trailing block. Both are
    // skipped after the characters, at 4 bytes per run.
    if ((flags & 0x08) && !u16(runs))
        return false;
    if ((flags & 0x04) && !u32(phonetic))
        return false;
    return chars(count, flags & 0x01, out) && skip(4ULL * runs) && skip(phonetic);
}

} // namespace blankomat
