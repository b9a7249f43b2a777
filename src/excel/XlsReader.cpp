/*
 * Reads the cells of one sheet from a BIFF workbook stream, walking it forward from fixed offsets
 * and never going back. readGlobals walks the workbook globals from offset 0 up to their EOF and
 * collects the code page, date epoch, active tab, sheet offsets, XF and FORMAT records and the
 * shared string table. finishGlobals then turns each XF's format index into a number kind.
 * activeWorksheet picks a sheet, possibly looking into substreams under one shared record budget,
 * and readSheet walks that sheet from its BOF, passing each cell record through readCell into
 * SheetCells, which builds the CellTable.
 */
#include "excel/XlsReader.h"

#include "excel/CellText.h"
#include "excel/CompoundFile.h"
#include "excel/SpreadsheetError.h"
#include "excel/XlsContinuedReader.h"
#include "excel/XlsRecordWalker.h"
#include "excel/XlsxSheet.h"

#include <QHash>
#include <QStringDecoder>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace blankomat::XlsReader {

using namespace SpreadsheetMessages;

namespace {

// Record types handled below; BLANK and MULBLANK appear only as literals inside isCellRecord.
enum : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kWindow1 = 0x003D,
    kCodePage = 0x0042,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kDimension = 0x0200,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kWindow2 = 0x023E,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};

// The BOF version field that marks BIFF8; any other value makes the book's strings read as
// code-page bytes through ByteStrings.
constexpr int kBiff8 = 0x0600;
constexpr int kWorksheetType = 0;

// Declared noreturn, so a switch case can end in it and a value-returning function can end with
// it.
[[noreturn]] void damaged(const QString &displayName)
{
    throw SpreadsheetError(kCorrupt.arg(displayName));
}

// These helpers read without bounds checks: every caller first checks that the body size covers at
// plus the width read.
quint16 u16(QByteArrayView body, qsizetype at)
{
    return qFromLittleEndian<quint16>(body.data() + at);
}

quint32 u32(QByteArrayView body, qsizetype at)
{
    return qFromLittleEndian<quint32>(body.data() + at);
}

double f64(QByteArrayView body, qsizetype at)
{
    return qFromLittleEndian<double>(body.data() + at);
}

// A 30-bit RK number: an integer or the high bits of a double, optionally divided by 100.
double rkValue(quint32 rk)
{
    // Bit 1 picks a signed integer, the 30 high bits shifted down by two; otherwise those bits
    // become the top of a double whose low 34 bits are zero. Bit 0 then divides by 100. Example:
    // 0x193 (403) has bit 1 set, 403 >> 2 is 100, and bit 0 set gives 1.0.
    double value;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

QString errorText(int code)
{
    // An unknown code becomes #ERROR! rather than ending the read.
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

struct BoundSheet
{
    quint32 offset = 0;
    // Set from the byte at offset 5 of BOUNDSHEET; only entries equal to kWorksheetType are ever
    // chosen to read.
    int type = kWorksheetType;
};

// What the workbook globals say about the whole book.
struct Globals
{
    bool biff8 = true;
    bool epoch1904 = false;
    int codePage = 1252;
    // Stays -1 when no WINDOW1 record is seen; activeWorksheet checks its range before use.
    int activeTab = -1;
    std::vector<BoundSheet> sheets;
    // One entry per accepted XF record, in stream order, so a cell's XF index indexes it directly.
    std::vector<quint16> xfFormats;
    QHash<int, CellText::NumberKind> formatKinds;
    std::vector<QString> sharedStrings;
    std::vector<CellText::NumberKind> xfKinds;  // made from the two above once all are read
};

// The strings of books before BIFF8: a count, then bytes in the book's code page.
class ByteStrings
{
public:
    // Code pages 1200 and 367 get an invalid decoder, as does any windows-N name Qt does not know;
    // read() then keeps the characters as their Latin-1 code points.
    explicit ByteStrings(int codePage)
        : m_decoder(codePage == 1200 || codePage == 367 ? QStringDecoder()
                                                        : QStringDecoder(("windows-" + QByteArray::number(codePage)).constData()))
    {
    }

    bool read(XlsContinuedReader &in, bool byteCount, QString &out)
    {
        // byteCount selects a one-byte count instead of two. The bytes are read as compressed
        // characters and handed back to the decoder through toLatin1, which loses nothing because
        // each character is below 256.
        quint16 count = 0;
        quint8 shortCount = 0;
        if (byteCount ? !in.u8(shortCount) : !in.u16(count))
            return false;
        if (byteCount)
            count = shortCount;
        QString latin;
        if (!in.chars(count, false, latin))
            return false;
        out = m_decoder.isValid() ? m_decoder.decode(latin.toLatin1()) : latin;
        return true;
    }

private:
    QStringDecoder m_decoder;
};

// A string of a cell, format or formula result: BIFF8 Unicode, or the code-page bytes of BIFF5.
bool readString(XlsContinuedReader &in, const Globals &globals, bool byteCount, QString &out)
{
    // Builds a ByteStrings from globals.codePage on each call, so a CODEPAGE record read earlier
    // applies to every later string.
    if (globals.biff8)
        return in.unicodeString(out, byteCount);
    return ByteStrings(globals.codePage).read(in, byteCount, out);
}

// The shared string table and its CONTINUE records. Each string takes at least three bytes, so
// neither the claimed count nor a lying length makes the table larger than the stream allows.
std::vector<QString> readSharedStrings(std::vector<QByteArrayView> pieces, const QString &displayName)
{
    XlsContinuedReader in(std::move(pieces));
    // total is read only to step past it; unique alone drives the loop.
    quint32 total = 0, unique = 0;
    if (!in.u32(total) || !in.u32(unique))
        damaged(displayName);
    // Example: with 30 bytes left after the two counts, at most 10 strings fit; a claim of 11 is
    // damage and is rejected before anything is reserved.
    if (unique > in.bytesLeft() / 3)
        damaged(displayName);
    // Checked before reserve, so the allocation is bounded by the cell limit as well as by the
    // stream.
    if (unique > XlsxSheet::kMaxCells)
        throw SpreadsheetError(kTooLarge.arg(displayName));
    std::vector<QString> strings;
    strings.reserve(unique);
    for (quint32 i = 0; i < unique; ++i) {
        QString s;
        if (!in.unicodeString(s))
            damaged(displayName);
        strings.push_back(std::move(s));
    }
    return strings;
}

// Runs once at the globals' EOF, after every FORMAT and XF record has been seen. A custom FORMAT
// stored under an index overrides the built-in classification of that index.
void finishGlobals(Globals &g)
{
    g.xfKinds.reserve(g.xfFormats.size());
    for (const quint16 format : g.xfFormats) {
        const auto custom = g.formatKinds.constFind(format);
        g.xfKinds.push_back(custom != g.formatKinds.constEnd() ? *custom : CellText::classifyBuiltinFormat(format));
    }
}

Globals readGlobals(QByteArrayView stream, const QString &displayName)
{
    Globals g;
    XlsRecordWalker walker(stream, 0);
    XlsRecord rec;
    // Any record whose low byte is 0x09 counts as a BOF here, so an older BOF type is refused as
    // unsupported rather than as not a workbook.
    if (!walker.next(rec) || (rec.type & 0x00FF) != 0x09 || rec.body.size() < 4)
        throw SpreadsheetError(kNotWorkbook.arg(displayName));
    if (rec.type != kBof)
        throw SpreadsheetError(kUnsupported.arg(displayName));  // BIFF2 to BIFF4
    g.biff8 = u16(rec.body, 0) == kBiff8;
    while (walker.next(rec)) {
        const QByteArrayView b = rec.body;
        switch (rec.type) {
        // The only normal way out of the loop: a book without this EOF never returns Globals.
        case kEof:
            finishGlobals(g);
            return g;
        case kBof:
            damaged(displayName);  // a sheet begins before the globals ended
        case kFilePass:
            // Everything after it is encrypted.
            throw SpreadsheetError(kPassword.arg(displayName));
        case kCodePage:
            if (b.size() >= 2)
                g.codePage = u16(b, 0);
            break;
        case kDateMode:
            if (b.size() >= 2)
                g.epoch1904 = u16(b, 0) != 0;
            break;
        case kWindow1:
            if (b.size() >= 12)
                g.activeTab = u16(b, 10);
            break;
        case kBoundSheet:
            // offset is kept as read; the walker later clamps it to the stream.
            if (b.size() >= 6)
                g.sheets.push_back({u32(b, 0), quint8(b[5])});
            break;
        case kFormat:
            if (b.size() >= 3) {
                // The first two bytes are the format index and the string follows them. Pre-BIFF8
                // formats carry a one-byte count, hence !g.biff8; a code that cannot be read is
                // skipped rather than treated as damage.
                XlsContinuedReader in(b.sliced(2));
                QString code;
                if (readString(in, g, !g.biff8, code))
                    g.formatKinds.insert(u16(b, 0), CellText::classifyFormatCode(code));
            }
            break;
        case kXf:
            if (b.size() >= 4)
                g.xfFormats.push_back(u16(b, 2));
            break;
        case kSst: {
            // Taken right after the SST record, so its CONTINUE pieces are joined before the walk
            // moves on.
            std::vector<QByteArrayView> pieces{b};
            for (const QByteArrayView &piece : walker.takeContinues())
                pieces.push_back(piece);
            g.sharedStrings = readSharedStrings(std::move(pieces), displayName);
            break;
        }
        default:
            break;
        }
    }
    damaged(displayName);  // no end of the globals: the sheets' offsets cannot be trusted
}

// Whether a sheet's WINDOW2 marks it selected. `budget` counts the records all such looks may
// still walk, so that many sheets pointing at one long substream cost one walk, not one each.
bool sheetSelected(QByteArrayView stream, quint32 offset, qint64 &budget)
{
    XlsRecordWalker walker(stream, offset);
    XlsRecord rec;
    // depth follows BOF/EOF nesting, so a WINDOW2 inside an embedded substream (depth 2 or more)
    // is ignored. Reaching the EOF that closes the first BOF answers false.
    int depth = 0;
    // budget drops on every pass, including the one where next() fails, and the decrement carries
    // over to the next sheet's look.
    while (budget-- > 0 && walker.next(rec)) {
        if (rec.type == kBof)
            ++depth;
        else if (rec.type == kEof && --depth <= 0)
            return false;
        else if (rec.type == kWindow2 && depth == 1 && rec.body.size() >= 2)
            return (u16(rec.body, 0) & 0x0600) != 0;
    }
    return false;
}

int activeWorksheet(QByteArrayView stream, const Globals &g)
{
    const int count = int(g.sheets.size());
    auto isWorksheet = [&](int i) { return g.sheets[size_t(i)].type == kWorksheetType; };
    if (g.activeTab >= 0 && g.activeTab < count && isWorksheet(g.activeTab))
        return g.activeTab;
    // A record takes at least four bytes, so size / 4 + 1 covers one full walk of the stream
    // across all sheets together. Example: a 4000-byte stream allows 1001 records in total.
    qint64 budget = stream.size() / 4 + 1;
    for (int i = 0; i < count && budget > 0; ++i)
        if (isWorksheet(i) && sheetSelected(stream, g.sheets[size_t(i)].offset, budget))
            return i;
    // Last fallback: the first worksheet in BOUNDSHEET order; -1 when there is no worksheet entry
    // at all.
    for (int i = 0; i < count; ++i)
        if (isWorksheet(i))
            return i;
    return -1;
}

// Collects the cells of one sheet as texts, numbers dated through their cell's format.
class SheetCells
{
public:
    SheetCells(const Globals &globals, const QString &displayName) : m_globals(globals), m_displayName(displayName) {}

    // The hint comes from the file, so it is clamped to 0 through 4096 before reserving.
    void reserve(qint64 hint) { m_table.reserve(qsizetype(qBound<qint64>(0, hint, qint64(4096)))); }

    void text(int row, int column, const QString &text) { put(row, column, text, std::nan("")); }

    void number(int row, int column, int xf, double value)
    {
        // An xf outside the table reads as Plain. Only Plain numbers keep their value; dated or
        // otherwise formatted ones go in as text only, marked by NaN.
        const CellText::NumberKind kind
            = xf >= 0 && size_t(xf) < m_globals.xfKinds.size() ? m_globals.xfKinds[size_t(xf)] : CellText::NumberKind::Plain;
        const QString shown = m_format.serial(value, kind, m_globals.epoch1904);
        put(row, column, shown, kind == CellText::NumberKind::Plain ? value : std::nan(""));
    }

    void boolean(int row, int column, bool value) { text(row, column, m_format.boolean(value)); }

    CellTable finish()
    {
        // Never smaller than 1 by 1, even when no cell was put.
        m_table.resize(qMax(1, m_lastRow), qMax(1, m_lastColumn));
        return std::move(m_table);
    }

private:
    // number: the value of a plain numeric cell, NaN for every other cell.
    void put(int row, int column, const QString &text, double number)
    {
        // An empty text neither counts toward the limit nor moves the last row or column.
        if (text.isEmpty())
            return;
        if (++m_count > XlsxSheet::kMaxCells)
            throw SpreadsheetError(kTooLarge.arg(m_displayName));
        if (std::isnan(number))
            m_table.setText(row, column, text);
        else
            m_table.setReadNumber(row, column, number, text);
        m_lastRow = qMax(m_lastRow, row);
        m_lastColumn = qMax(m_lastColumn, column);
    }

    const Globals &m_globals;
    const QString &m_displayName;
    CellTable m_table;
    CellText::Formatter m_format;
    int m_lastRow = 0, m_lastColumn = 0;
    qsizetype m_count = 0;
};

struct CellPosition
{
    int row, column;
};

// The position of a record's cell, counted from 1 as the table counts.
CellPosition position(QByteArrayView body)
{
    // Example: row 0, column 2 in the record gives {1, 3}. Callers check the body length before
    // calling.
    return {u16(body, 0) + 1, u16(body, 2) + 1};
}

// Reads one cell record into `cells`. A FORMULA whose result is text returns its position:
// the text follows in the next STRING record.
std::optional<CellPosition> readCell(const XlsRecord &rec, const Globals &g, SheetCells &cells,
                                     const QString &displayName)
{
    const QByteArrayView b = rec.body;
    switch (rec.type) {
    case kNumber:
        if (b.size() >= 14)
            cells.number(position(b).row, position(b).column, u16(b, 4), f64(b, 6));
        break;
    case kRk:
        if (b.size() >= 10)
            cells.number(position(b).row, position(b).column, u16(b, 4), rkValue(u32(b, 6)));
        break;
    case kMulRk: {
        if (b.size() < 12)
            break;
        const CellPosition first = position(b);
        // After the row and first column, each 6-byte entry holds an xf and an RK. The loop stops
        // while two bytes are still left at the end. Example: an 18-byte body reads entries at 4
        // and 10, giving columns first and first + 1.
        for (qsizetype at = 4; at + 6 + 2 <= b.size(); at += 6)
            cells.number(first.row, first.column + int((at - 4) / 6), u16(b, at), rkValue(u32(b, at + 2)));
        break;
    }
    case kLabelSst:
        if (b.size() >= 10) {
            // An index past the table is damage, not a skipped cell.
            const quint32 index = u32(b, 6);
            if (index >= g.sharedStrings.size())
                damaged(displayName);
            cells.text(position(b).row, position(b).column, g.sharedStrings[index]);
        }
        break;
    case kLabel:
    case kRString:
        if (b.size() >= 8) {
            // The string starts after row, column and xf (6 bytes) and always has a two-byte count
            // here.
            XlsContinuedReader in(b.sliced(6));
            QString text;
            if (!readString(in, g, false, text))
                damaged(displayName);
            cells.text(position(b).row, position(b).column, text);
        }
        break;
    case kBoolErr:
        if (b.size() >= 8) {
            // Byte 7 zero means byte 6 is a boolean; any other value makes byte 6 an error code.
            if (b[7] == 0)
                cells.boolean(position(b).row, position(b).column, b[6] != 0);
            else
                cells.text(position(b).row, position(b).column, errorText(quint8(b[6])));
        }
        break;
    case kFormula:
        if (b.size() >= 14) {
            const CellPosition at = position(b);
            // The cached result: a double, or a tagged value whose top two bytes are 0xFFFF.
            if (quint8(b[12]) != 0xFF || quint8(b[13]) != 0xFF) {
                cells.number(at.row, at.column, u16(b, 4), f64(b, 6));
                break;
            }
            switch (quint8(b[6])) {
            case 0: return at;
            case 1: cells.boolean(at.row, at.column, b[8] != 0); break;
            case 2: cells.text(at.row, at.column, errorText(quint8(b[8]))); break;
            default: break;  // an empty result
            }
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

bool isCellRecord(quint16 type)
{
    switch (type) {
    // BLANK and MULBLANK count as cell records so that they clear a pending text formula, although
    // readCell writes nothing for them.
    case kFormula: case kNumber: case kRk: case kMulRk: case kLabelSst: case kLabel: case kRString: case kBoolErr:
    case 0x0201:  // BLANK
    case 0x00BE:  // MULBLANK
        return true;
    default:
        return false;
    }
}

CellTable readSheet(QByteArrayView stream, const Globals &g, quint32 offset, const QString &displayName)
{
    XlsRecordWalker walker(stream, offset);
    XlsRecord rec;
    // The offset comes from BOUNDSHEET; anything but a BOF there is damage.
    if (!walker.next(rec) || rec.type != kBof)
        damaged(displayName);
    SheetCells cells(g, displayName);
    int depth = 1;
    std::optional<CellPosition> pendingText;  // a text formula waiting for its STRING
    while (walker.next(rec)) {
        if (rec.type == kBof) {
            ++depth;
            continue;
        }
        if (rec.type == kEof) {
            if (--depth == 0)
                return cells.finish();
            continue;
        }
        if (depth > 1)
            continue;  // an embedded chart's substream
        if (rec.type == kString) {
            // A STRING's CONTINUE pieces are taken even when no formula is pending, so they are
            // never walked as records of their own. pendingText is cleared either way, so one
            // STRING serves one formula.
            std::vector<QByteArrayView> pieces{rec.body};
            for (const QByteArrayView &piece : walker.takeContinues())
                pieces.push_back(piece);
            if (pendingText) {
                XlsContinuedReader in(std::move(pieces));
                QString text;
                if (!readString(in, g, false, text))
                    damaged(displayName);
                cells.text(pendingText->row, pendingText->column, text);
            }
            pendingText.reset();
        } else if (rec.type == kDimension) {
            // Only a hint: the cells themselves say where the sheet ends.
            if (rec.body.size() >= 14)
                cells.reserve(qint64(u32(rec.body, 4)) * u16(rec.body, 10));
        } else if (isCellRecord(rec.type)) {
            // Each cell record replaces pendingText, and only a text formula sets it. A STRING
            // that comes after some other cell record is therefore dropped.
            pendingText = readCell(rec, g, cells, displayName);
        }
    }
    damaged(displayName);  // a record running past the end, or no end of the sheet
}

} // namespace

CellTable read(const CompoundFile &file, const QString &displayName)
{
    // Tries Workbook, then Book. The stream stays alive in this frame while readStream's views
    // into it are in use.
    std::optional<QByteArray> stream = file.stream(QStringLiteral("Workbook"));
    if (!stream)
        stream = file.stream(QStringLiteral("Book"));
    if (!stream)
        throw SpreadsheetError(kNotWorkbook.arg(displayName));
    return readStream(*stream, displayName);
}

CellTable readStream(QByteArrayView bytes, const QString &displayName)
{
    const Globals globals = readGlobals(bytes, displayName);
    const int active = activeWorksheet(bytes, globals);
    if (active < 0)
        throw SpreadsheetError(kMissingSheet.arg(displayName));
    // active was checked to be non-negative and comes from activeWorksheet, so it indexes sheets
    // within range.
    return readSheet(bytes, globals, globals.sheets[size_t(active)].offset, displayName);
}

} // namespace blankomat::XlsReader
