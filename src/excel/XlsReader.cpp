#include "excel/XlsReader.h"

#include "excel/CellText.h"
#include "excel/CompoundFile.h"
#include "excel/SpreadsheetError.h"
#include "excel/XlsxSheet.h"

#include <QFile>
#include <QHash>
#include <QtEndian>

#include <freexl.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace blankomat::XlsReader {

using namespace SpreadsheetMessages;

namespace {

enum : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kFilePass = 0x002F,
    kWindow1 = 0x003D,
    kBoundSheet = 0x0085,
    kDimension = 0x0200,
    kString = 0x0207,
    kWindow2 = 0x023E,
    kFormat = 0x041E,
    kBof = 0x0809,
    kXf = 0x00E0,
};

struct Record
{
    quint16 type;
    const uchar *data;
    quint16 length;
};

struct FormulaValue
{
    int row, column;  // from 0
    int xf;
    enum { Number, Text, Boolean, Error, Empty } kind;
    double number;
    QString text;
};

struct Scan
{
    bool biff8 = true;
    bool encrypted = false;
    int activeTab = -1;
    std::vector<quint32> sheetOffsets;
    std::vector<int> sheetTypes;
    std::vector<CellText::NumberKind> xfKinds;
    QHash<int, CellText::NumberKind> formatKinds;
    // Of the active sheet:
    std::vector<FormulaValue> formulas;
    qint64 dimensionRows = 0, dimensionColumns = 0;
};

class RecordReader
{
public:
    RecordReader(const QByteArray &stream, qint64 offset, const QString &displayName)
        : m_stream(stream), m_pos(offset), m_displayName(displayName)
    {
    }

    bool next(Record &rec)
    {
        if (m_pos + 4 > m_stream.size())
            return false;
        const uchar *p = reinterpret_cast<const uchar *>(m_stream.constData()) + m_pos;
        rec.type = qFromLittleEndian<quint16>(p);
        rec.length = qFromLittleEndian<quint16>(p + 2);
        if (m_pos + 4 + rec.length > m_stream.size())
            throw SpreadsheetError(kCorrupt.arg(m_displayName));
        rec.data = p + 4;
        m_pos += 4 + rec.length;
        return true;
    }

private:
    const QByteArray &m_stream;
    qint64 m_pos;
    const QString &m_displayName;
};

// An XLUnicodeString of BIFF8 (16-bit count) or the byte string of BIFF5 (8-bit count).
QString biffString(const uchar *p, int length, bool biff8, bool wideCount)
{
    if (!biff8) {
        if (length < 1)
            return {};
        const int cch = qMin<int>(p[0], length - 1);
        return QString::fromLatin1(reinterpret_cast<const char *>(p + 1), cch);
    }
    const int countBytes = wideCount ? 2 : 1;
    if (length < countBytes + 1)
        return {};
    const int cch = wideCount ? qFromLittleEndian<quint16>(p) : p[0];
    const uchar flags = p[countBytes];
    int pos = countBytes + 1;
    if (flags & 0x08)
        pos += 2;  // rich-text run count
    if (flags & 0x04)
        pos += 4;  // phonetic block size
    if (flags & 0x01) {
        const int n = qMin(cch, (length - pos) / 2);
        QString s(n, Qt::Uninitialized);
        for (int i = 0; i < n; ++i)
            s[i] = QChar(qFromLittleEndian<quint16>(p + pos + 2 * i));
        return s;
    }
    const int n = qMin(cch, length - pos);
    return QString::fromLatin1(reinterpret_cast<const char *>(p + pos), qMax(0, n));
}

Scan scanWorkbook(const QByteArray &stream, const QString &displayName)
{
    Scan scan;
    RecordReader globals(stream, 0, displayName);
    Record rec;
    bool first = true;
    std::vector<int> selected;
    while (globals.next(rec)) {
        if (first) {
            if ((rec.type & 0x00FF) != 0x09 || rec.length < 4)
                throw SpreadsheetError(kNotWorkbook.arg(displayName));
            scan.biff8 = qFromLittleEndian<quint16>(rec.data) == 0x0600;
            first = false;
            continue;
        }
        switch (rec.type) {
        case kFilePass:
            scan.encrypted = true;
            break;
        case kWindow1:
            if (rec.length >= 12)
                scan.activeTab = qFromLittleEndian<quint16>(rec.data + 10);
            break;
        case kBoundSheet:
            if (rec.length >= 6) {
                scan.sheetOffsets.push_back(qFromLittleEndian<quint32>(rec.data));
                scan.sheetTypes.push_back(rec.data[5]);
            }
            break;
        case kFormat:
            if (rec.length >= 3) {
                const int id = qFromLittleEndian<quint16>(rec.data);
                scan.formatKinds.insert(id, CellText::classifyFormatCode(biffString(rec.data + 2, rec.length - 2, scan.biff8, true)));
            }
            break;
        case kXf:
        case 0x0043:  // XF of BIFF2 to BIFF4 books that freexl also reads
            if (rec.length >= 4) {
                const int fmt = qFromLittleEndian<quint16>(rec.data + 2);
                scan.xfKinds.push_back(scan.formatKinds.contains(fmt) ? scan.formatKinds.value(fmt)
                                                                        : CellText::classifyBuiltinFormat(fmt));
            }
            break;
        default:
            break;
        }
        if (rec.type == kEof)
            break;
    }
    if (scan.encrypted)
        return scan;

    // The active tab: WINDOW1's choice, else the sheet marked selected, else the first.
    const int sheets = int(scan.sheetOffsets.size());
    auto sheetSelected = [&](int i) {
        RecordReader r(stream, scan.sheetOffsets[size_t(i)], displayName);
        Record s;
        int depth = 0;
        while (r.next(s)) {
            if (s.type == kBof)
                ++depth;
            else if (s.type == kEof && --depth <= 0)
                break;
            else if (s.type == kWindow2 && s.length >= 2)
                return (qFromLittleEndian<quint16>(s.data) & 0x0600) != 0;
        }
        return false;
    };
    if (scan.activeTab < 0 || scan.activeTab >= sheets || scan.sheetTypes[size_t(scan.activeTab)] != 0) {
        scan.activeTab = -1;
        for (int i = 0; i < sheets && scan.activeTab < 0; ++i)
            if (scan.sheetTypes[size_t(i)] == 0 && sheetSelected(i))
                scan.activeTab = i;
        for (int i = 0; i < sheets && scan.activeTab < 0; ++i)
            if (scan.sheetTypes[size_t(i)] == 0)
                scan.activeTab = i;
    }
    if (scan.activeTab < 0)
        throw SpreadsheetError(kMissingSheet.arg(displayName));

    RecordReader sheet(stream, scan.sheetOffsets[size_t(scan.activeTab)], displayName);
    int depth = 0;
    FormulaValue *pendingString = nullptr;
    while (sheet.next(rec)) {
        if (rec.type == kBof) {
            ++depth;
            continue;
        }
        if (rec.type == kEof) {
            if (--depth <= 0)
                break;
            continue;
        }
        if (depth > 1)
            continue;  // an embedded chart's substream
        if (rec.type == kDimension) {
            if (rec.length >= 14) {
                scan.dimensionRows = qFromLittleEndian<quint32>(rec.data + 4);
                scan.dimensionColumns = qFromLittleEndian<quint16>(rec.data + 10);
            } else if (rec.length >= 8) {
                scan.dimensionRows = qFromLittleEndian<quint16>(rec.data + 2);
                scan.dimensionColumns = qFromLittleEndian<quint16>(rec.data + 6);
            }
        } else if (rec.type == kFormula || rec.type == 0x0206 || rec.type == 0x0406) {
            pendingString = nullptr;
            if (rec.length < 14)
                continue;
            FormulaValue f;
            f.row = qFromLittleEndian<quint16>(rec.data);
            f.column = qFromLittleEndian<quint16>(rec.data + 2);
            f.xf = qFromLittleEndian<quint16>(rec.data + 4);
            const uchar *v = rec.data + 6;
            f.number = 0;
            if (v[6] == 0xFF && v[7] == 0xFF) {
                switch (v[0]) {
                case 0: f.kind = FormulaValue::Text; break;
                case 1: f.kind = FormulaValue::Boolean; f.number = v[2]; break;
                case 2: f.kind = FormulaValue::Error; f.number = v[2]; break;
                default: f.kind = FormulaValue::Empty; break;
                }
            } else {
                f.kind = FormulaValue::Number;
                f.number = qFromLittleEndian<double>(v);
            }
            if (scan.formulas.size() >= size_t(XlsxSheet::kMaxCells))
                throw SpreadsheetError(kTooLarge.arg(displayName));
            scan.formulas.push_back(f);
            if (f.kind == FormulaValue::Text)
                pendingString = &scan.formulas.back();
        } else if (rec.type == kString || rec.type == 0x0007) {
            if (pendingString)
                pendingString->text = biffString(rec.data, rec.length, scan.biff8, true);
            pendingString = nullptr;
        }
    }
    return scan;
}

QString errorText(int code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#ERROR!");
    }
}

struct FreexlHandle
{
    const void *handle = nullptr;
    ~FreexlHandle()
    {
        if (handle)
            freexl_close(handle);
    }
};

} // namespace

CellTable read(const QString &path, const QByteArray &bytes, const QString &displayName)
{
    const CompoundFile cfb(bytes, displayName);
    std::optional<QByteArray> stream = cfb.stream(QStringLiteral("Workbook"));
    if (!stream)
        stream = cfb.stream(QStringLiteral("Book"));
    if (!stream)
        throw SpreadsheetError(kNotWorkbook.arg(displayName));
    const Scan scan = scanWorkbook(*stream, displayName);
    if (scan.encrypted)
        throw SpreadsheetError(kPassword.arg(displayName));
    // freexl sizes its cell array from the claimed dimension: refuse implausible claims first.
    if (scan.dimensionRows * qMax<qint64>(1, scan.dimensionColumns) > XlsxSheet::kMaxCells)
        throw SpreadsheetError(kTooLarge.arg(displayName));

    FreexlHandle xl;
    if (freexl_open(QFile::encodeName(path).constData(), &xl.handle) != FREEXL_OK)
        throw SpreadsheetError(kCorrupt.arg(displayName));
    unsigned int password = 0;
    if (freexl_get_info(xl.handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password != FREEXL_BIFF_PLAIN)
        throw SpreadsheetError(kPassword.arg(displayName));
    unsigned int sheetCount = 0;
    freexl_get_info(xl.handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount);
    // freexl counts only worksheets; find ours among them.
    int worksheetIndex = 0;
    for (int i = 0; i < scan.activeTab; ++i)
        if (scan.sheetTypes[size_t(i)] == 0)
            ++worksheetIndex;
    if (unsigned(worksheetIndex) >= sheetCount
        || freexl_select_active_worksheet(xl.handle, unsigned(worksheetIndex)) != FREEXL_OK)
        throw SpreadsheetError(kMissingSheet.arg(displayName));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xl.handle, &rows, &columns) != FREEXL_OK)
        throw SpreadsheetError(kCorrupt.arg(displayName));
    if (qint64(rows) * columns > XlsxSheet::kMaxCells)
        throw SpreadsheetError(kTooLarge.arg(displayName));

    CellTable table;
    CellText::Formatter format;
    int lastRow = 0, lastColumn = 0;
    // number: the value of a plain numeric cell, NaN for every other cell.
    auto put = [&](int row, int column, const QString &text, double number = std::nan("")) {
        if (text.isEmpty())
            return;
        if (std::isnan(number))
            table.setText(row, column, text);
        else
            table.setReadNumber(row, column, number, text);
        lastRow = qMax(lastRow, row);
        lastColumn = qMax(lastColumn, column);
    };
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(xl.handle, r, c, &cell) != FREEXL_OK)
                continue;
            QString text;
            double number = std::nan("");
            switch (cell.type) {
            case FREEXL_CELL_INT:
                number = cell.value.int_value;
                text = format.number(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                number = cell.value.double_value;
                text = format.number(cell.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                text = QString::fromUtf8(cell.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
                text = CellText::isoDateTime(QString::fromLatin1(cell.value.text_value).replace(u' ', u'T'));
                break;
            case FREEXL_CELL_TIME:
                text = CellText::isoDuration(QStringLiteral("PT%1H%2M%3S")
                                                 .arg(QString::fromLatin1(cell.value.text_value).section(u':', 0, 0),
                                                      QString::fromLatin1(cell.value.text_value).section(u':', 1, 1),
                                                      QString::fromLatin1(cell.value.text_value).section(u':', 2, 2)));
                break;
            default:
                break;
            }
            put(int(r) + 1, int(c) + 1, text, number);
        }
    }
    for (const FormulaValue &f : scan.formulas) {
        QString text;
        double number = std::nan("");
        switch (f.kind) {
        case FormulaValue::Number: {
            const CellText::NumberKind kind
                = f.xf >= 0 && size_t(f.xf) < scan.xfKinds.size() ? scan.xfKinds[size_t(f.xf)] : CellText::NumberKind::Plain;
            text = format.serial(f.number, kind, false);
            if (kind == CellText::NumberKind::Plain)
                number = f.number;
            break;
        }
        case FormulaValue::Text: text = f.text; break;
        case FormulaValue::Boolean: text = format.boolean(f.number != 0); break;
        case FormulaValue::Error: text = errorText(int(f.number)); break;
        case FormulaValue::Empty: break;
        }
        put(f.row + 1, f.column + 1, text, number);
    }
    table.resize(qMax(1, lastRow), qMax(1, lastColumn));
    return table;
}

} // namespace blankomat::XlsReader
