/*
 * Steps through BIFF records, each a two-byte type, a two-byte length and a body, handing out
 * views into the stream without copying. takeContinues only peeks at the type, so the first record
 * that is not a CONTINUE stays for the next call to next().
 */
#include "excel/XlsRecordWalker.h"

#include <QtEndian>

namespace blankomat {

// A negative offset or one past the end starts at the end, so the first next() answers false.
XlsRecordWalker::XlsRecordWalker(QByteArrayView stream, qsizetype offset)
    : m_stream(stream), m_pos(offset < 0 ? stream.size() : qMin(offset, stream.size()))
{
}

bool XlsRecordWalker::peekType(quint16 &type) const
{
    if (m_stream.size() - m_pos < 4)
        return false;
    type = qFromLittleEndian<quint16>(m_stream.data() + m_pos);
    return true;
}

bool XlsRecordWalker::next(XlsRecord &record)
{
    if (m_damaged || m_stream.size() - m_pos < 4)
        return false;
    const char *header = m_stream.data() + m_pos;
    const qsizetype length = qFromLittleEndian<quint16>(header + 2);
    // The flag never clears, so once one length runs past the end, every later next() answers
    // false.
    if (m_stream.size() - m_pos - 4 < length) {
        m_damaged = true;
        return false;
    }
    record.type = qFromLittleEndian<quint16>(header);
    record.body = m_stream.sliced(m_pos + 4, length);
    m_pos += 4 + length;
    return true;
}

std::vector<QByteArrayView> XlsRecordWalker::takeContinues()
{
    std::vector<QByteArrayView> bodies;
    quint16 type = 0;
    XlsRecord record;
    while (peekType(type) && type == kContinue && next(record))
        bodies.push_back(record.body);
    return bodies;
}

} // namespace blankomat
