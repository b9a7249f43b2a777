#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace blankomat {

// Reads a record body together with the CONTINUE bodies that carry its overflow, as Excel
// splits long records (the shared string table, a formula's long text). Plain fields run on
// across the pieces; character data does not: where a string's characters go on in the next
// piece, that piece starts with a fresh flags byte telling whether they are one or two bytes
// wide. Every read checks what is left and answers false instead of reading past the end;
// each successful read consumes bytes or a piece, so a loop of reads always ends.
class XlsContinuedReader
{
public:
    explicit XlsContinuedReader(std::vector<QByteArrayView> pieces);
    explicit XlsContinuedReader(QByteArrayView body);

    bool u8(quint8 &value);
    bool u16(quint16 &value);
    bool u32(quint32 &value);
    bool skip(quint64 count);
    // `count` characters, starting `wide` (UTF-16) or compressed (the low bytes of UTF-16).
    bool chars(quint32 count, bool wide, QString &out);
    // A BIFF8 string: 16-bit (or 8-bit) character count, flags, optional rich-text run count and
    // phonetic block size, the characters, then the runs and the phonetic block, skipped.
    bool unicodeString(QString &out, bool byteCount = false);

    qint64 bytesLeft() const { return m_left; }

private:
    // Moves to the next piece once the current one is used up; false when none is left.
    bool ensureData();

    std::vector<QByteArrayView> m_pieces;
    size_t m_piece = 0;
    qsizetype m_pos = 0;
    qint64 m_left = 0;
};

} // namespace blankomat
