#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

namespace blankomat {

// XML parts of a workbook package. Parsing refuses any document type declaration (a DTD can
// declare entities that expand without bound) and keeps whitespace-only text, which cell texts
// may be. All parsed trees together may take ReadLimits::kMaxXmlTreeBytes of memory; a part
// that would need more is refused as too large (kTooLarge). Saving writes one declaration and the tree raw, as spreadsheet programs expect.
namespace XmlPart {

// Throws SpreadsheetError (kDtd, or kCorrupt for malformed XML) naming `displayName`.
void parse(pugi::xml_document &doc, const QByteArray &bytes, const QString &displayName);
// The same, parsing inside `bytes` without a copy: `bytes` must outlive `doc` and not change.
void parseInPlace(pugi::xml_document &doc, QByteArray &bytes, const QString &displayName);
QByteArray serialize(const pugi::xml_document &doc);

// How many elements with the local name `local` (any prefix) the XML text holds, counted on
// the raw bytes without parsing, so that a part can be refused before its tree is built.
// Counting stops once it passes `stopAfter`. Markup inside comments or CDATA counts too,
// which can only make a part look larger than it is.
qint64 countElements(const QByteArray &bytes, const char *local, qint64 stopAfter);

// The name without its namespace prefix ("x:c" → "c"): some writers prefix the main namespace.
inline const char *localName(const pugi::xml_node &node)
{
    const char *name = node.name();
    for (const char *p = name; *p; ++p)
        if (*p == ':')
            name = p + 1;
    return name;
}
bool isNamed(const pugi::xml_node &node, const char *local);
pugi::xml_node child(const pugi::xml_node &node, const char *local);
// An attribute by local name ("r:id" matches "id" only when asked for "r:id" exactly; a
// prefixed name is matched by its local part).
pugi::xml_attribute attribute(const pugi::xml_node &node, const char *local);
QString text(const char *utf8);
// The text of a shared or inline string item: its <t>, or the <t> of each rich-text run,
// with "_x000D_" escapes decoded.
QString stringItemText(const pugi::xml_node &item);

} // namespace XmlPart
} // namespace blankomat
