#include "excel/XmlPart.h"

#include "excel/SpreadsheetError.h"
#include "util/ReadLimits.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace blankomat::XmlPart {

namespace {

// pugixml takes its memory through these two functions for every tree in the process, so the
// trees together stay within their budget whatever a file holds: past it an allocation fails
// and the parse reports that it ran out of memory. Each block carries its size in front.
std::atomic<qint64> treeBytes{0};

struct alignas(std::max_align_t) BlockHeader
{
    size_t size;
};

void *allocateWithinBudget(size_t size)
{
    const qint64 total = treeBytes.fetch_add(qint64(size)) + qint64(size);
    if (total > ReadLimits::kMaxXmlTreeBytes) {
        treeBytes.fetch_sub(qint64(size));
        return nullptr;
    }
    auto *header = static_cast<BlockHeader *>(std::malloc(sizeof(BlockHeader) + size));
    if (!header) {
        treeBytes.fetch_sub(qint64(size));
        return nullptr;
    }
    header->size = size;
    return header + 1;
}

void deallocateWithinBudget(void *block)
{
    if (!block)
        return;
    BlockHeader *header = static_cast<BlockHeader *>(block) - 1;
    treeBytes.fetch_sub(qint64(header->size));
    std::free(header);
}

// Installed before main(): a block allocated by the default functions must never reach ours.
const bool budgetInstalled = [] {
    pugi::set_memory_management_functions(allocateWithinBudget, deallocateWithinBudget);
    return true;
}();

// True when the prolog (everything before the first element) declares a DTD. The check runs
// on the raw bytes, so an encoding trick cannot hide it from pugixml's own skipping.
bool declaresDtd(const QByteArray &bytes)
{
    const qsizetype limit = qMin<qsizetype>(bytes.size(), 1 << 20);
    for (qsizetype i = 0; i + 1 < limit; ++i) {
        if (bytes[i] != '<')
            continue;
        const char next = bytes[i + 1];
        if (next == '!') {
            if (bytes.mid(i, 9).toUpper() == "<!DOCTYPE" || bytes.mid(i, 8).toUpper() == "<!ENTITY")
                return true;
            if (bytes.mid(i, 4) == "<!--") {
                const qsizetype end = bytes.indexOf("-->", i + 4);
                if (end < 0)
                    return false;
                i = end + 2;
            }
            continue;
        }
        if (next == '?')
            continue;
        return false;  // the root element starts: no DTD can follow
    }
    return false;
}

} // namespace

namespace {

// True when the bytes are well-formed UTF-8 (RFC 3629: shortest forms, no surrogates, nothing
// past U+10FFFF). Runs of ASCII are skipped eight bytes at a time.
bool isWellFormedUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const unsigned char *const end = p + bytes.size();
    while (p < end) {
        if (end - p >= 8) {
            quint64 eight;
            std::memcpy(&eight, p, 8);
            if ((eight & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int length;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;  // no overlong forms
            else if (lead == 0xED)
                high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;  // nothing past U+10FFFF
        } else {
            return false;
        }
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i < length; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += length;
    }
    return true;
}

void check(const QByteArray &bytes, const QString &displayName)
{
    // UTF-16 parts would hide the markup from the byte scan; real packages use UTF-8.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        throw SpreadsheetError(SpreadsheetMessages::kUnsupported.arg(displayName));
    // A malformed sequence makes the XML malformed: read on, it would become a replacement
    // character in a name printed on a certificate.
    if (!isWellFormedUtf8(bytes))
        throw SpreadsheetError(SpreadsheetMessages::kCorrupt.arg(displayName));
    if (declaresDtd(bytes))
        throw SpreadsheetError(SpreadsheetMessages::kDtd.arg(displayName));
    // Markup can only declare entities in a DTD; a declaration anywhere else is refused too,
    // so that no parser setting decides whether it counts.
    for (qsizetype at = bytes.indexOf("<!"); at >= 0; at = bytes.indexOf("<!", at + 2)) {
        const QByteArray word = bytes.mid(at + 2, 7).toUpper();
        if (word.startsWith("ENTITY") || word.startsWith("DOCTYPE"))
            throw SpreadsheetError(SpreadsheetMessages::kDtd.arg(displayName));
    }
}

constexpr unsigned kOptions = (pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_declaration)
                              & ~pugi::parse_doctype;

void throwUnlessParsed(const pugi::xml_parse_result &result, pugi::xml_document &doc, const QString &displayName)
{
    if (result)
        return;
    doc.reset();  // a part of a tree stays behind and would keep its memory
    if (result.status == pugi::status_out_of_memory)
        throw SpreadsheetError(SpreadsheetMessages::kTooLarge.arg(displayName));
    throw SpreadsheetError(SpreadsheetMessages::kCorrupt.arg(displayName));
}

} // namespace

void parse(pugi::xml_document &doc, const QByteArray &bytes, const QString &displayName)
{
    check(bytes, displayName);
    throwUnlessParsed(doc.load_buffer(bytes.constData(), size_t(bytes.size()), kOptions, pugi::encoding_utf8), doc,
                      displayName);
}

void parseInPlace(pugi::xml_document &doc, QByteArray &bytes, const QString &displayName)
{
    check(bytes, displayName);
    throwUnlessParsed(doc.load_buffer_inplace(bytes.data(), size_t(bytes.size()), kOptions, pugi::encoding_utf8),
                      doc, displayName);
}

qint64 countElements(const QByteArray &bytes, const char *local, qint64 stopAfter)
{
    const size_t localSize = std::strlen(local);
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    const auto isNameChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
               || c == '.' || c == ':' || (static_cast<unsigned char>(c) & 0x80);
    };
    qint64 count = 0;
    while (p < end && count <= stopAfter) {
        const char *open = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
        if (!open)
            break;
        const char *name = open + 1;
        const char *nameEnd = name;
        const char *localStart = name;
        while (nameEnd < end && isNameChar(*nameEnd)) {
            if (*nameEnd == ':')
                localStart = nameEnd + 1;
            ++nameEnd;
        }
        if (size_t(nameEnd - localStart) == localSize && std::memcmp(localStart, local, localSize) == 0)
            ++count;
        p = nameEnd > open + 1 ? nameEnd : open + 1;
    }
    return count;
}

QByteArray serialize(const pugi::xml_document &doc)
{
    struct Writer : pugi::xml_writer
    {
        QByteArray out;
        void write(const void *data, size_t size) override
        {
            out.append(static_cast<const char *>(data), qsizetype(size));
        }
    } writer;
    writer.out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_declaration)
            continue;
        node.print(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    }
    return writer.out;
}

bool isNamed(const pugi::xml_node &node, const char *local)
{
    return std::strcmp(localName(node), local) == 0;
}

pugi::xml_node child(const pugi::xml_node &node, const char *local)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && isNamed(c, local))
            return c;
    return {};
}

pugi::xml_attribute attribute(const pugi::xml_node &node, const char *local)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (std::strcmp(a.name(), local) == 0)
            return a;
    }
    if (!std::strchr(local, ':')) {
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            const char *colon = std::strrchr(a.name(), ':');
            if (colon && std::strcmp(colon + 1, local) == 0 && std::strncmp(a.name(), "xmlns", 5) != 0)
                return a;
        }
    }
    return {};
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// "_x000D_" escapes of characters that XML cannot carry.
static QString decodeEscapes(QString text)
{
    qsizetype pos = text.indexOf(QLatin1String("_x"));
    while (pos >= 0 && pos + 7 <= text.size()) {
        bool ok = false;
        const uint code = text.mid(pos + 2, 4).toUInt(&ok, 16);
        if (ok && text[pos + 6] == u'_') {
            text.replace(pos, 7, QChar(char16_t(code)));
            pos = text.indexOf(QLatin1String("_x"), pos + 1);
        } else {
            pos = text.indexOf(QLatin1String("_x"), pos + 2);
        }
    }
    return text;
}

// The text of a string item: its own <t>, or the <t> of each rich-text run; phonetic hints
// (<rPh>) are no part of what the cell shows.
QString stringItemText(const pugi::xml_node &item)
{
    // Most items are one plain <t>: no runs to join.
    const pugi::xml_node first = item.first_child();
    if (first && !first.next_sibling() && XmlPart::isNamed(first, "t")) {
        const char *value = first.child_value();
        if (!std::strstr(value, "_x"))
            return QString::fromUtf8(value);
    }
    QByteArray utf8;
    for (pugi::xml_node n = item.first_child(); n; n = n.next_sibling()) {
        const char *name = XmlPart::localName(n);
        if (std::strcmp(name, "t") == 0) {
            utf8 += n.child_value();
        } else if (std::strcmp(name, "r") == 0) {
            for (pugi::xml_node t = n.first_child(); t; t = t.next_sibling())
                if (XmlPart::isNamed(t, "t"))
                    utf8 += t.child_value();
        }
    }
    QString text = QString::fromUtf8(utf8);
    return text.contains(QLatin1String("_x")) ? decodeEscapes(text) : text;
}

} // namespace blankomat::XmlPart
