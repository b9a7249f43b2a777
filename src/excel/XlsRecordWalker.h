#pragma once

#include <QByteArrayView>

#include <vector>

namespace blankomat {

// One BIFF record: its type and its body inside the workbook stream.
struct XlsRecord
{
    quint16 type = 0;
    QByteArrayView body;
};

// Walks the records of a workbook stream from a given offset. Every step moves past at least
// the four-byte record header, so a walk ends after at most size / 4 steps whatever the bytes
// say. A record whose length runs past the end of the stream ends the walk as damaged.
class XlsRecordWalker
{
public:
    static constexpr quint16 kContinue = 0x003C;

    XlsRecordWalker(QByteArrayView stream, qsizetype offset);

    // The next record; false at the end of the stream or at a damaged record (see damaged()).
    bool next(XlsRecord &record);
    // The bodies of the CONTINUE records that follow the record just read, consumed.
    std::vector<QByteArrayView> takeContinues();

    bool damaged() const { return m_damaged; }

private:
    bool peekType(quint16 &type) const;

    QByteArrayView m_stream;
    qsizetype m_pos;
    bool m_damaged = false;
};

} // namespace blankomat
