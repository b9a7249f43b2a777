/*
 * Reads a styles part to learn which number kind each cell format (an xf of cellXfs) shows, and
 * appends new formats derived from existing ones when cells need a date format, thin borders or
 * centring. load fills m_kinds in cellXfs order, so an xf's position in that list is its index.
 * derived appends both an xf and its kind, which keeps the two lists in step. Each derived format
 * is cached per source index and change, so editing many cells the same way adds one xf. The
 * borders and cellXfs lists are created in schema order when the part lacks them.
 */
#include "excel/XlsxStyles.h"

#include "excel/XmlPart.h"

#include <cstring>

namespace blankomat {

using CellText::NumberKind;

void XlsxStyles::load(pugi::xml_document *doc)
{
    // Resets every cache, so no index derived from an earlier document is handed out again; a null
    // doc leaves m_cellXfs empty and every kind Plain.
    m_doc = doc;
    m_kinds.clear();
    m_derived.clear();
    m_thinBorderId = -1;
    m_modified = false;
    pugi::xml_node root = doc ? XmlPart::child(*doc, "styleSheet") : pugi::xml_node();
    QHash<int, NumberKind> custom;
    for (pugi::xml_node f : XmlPart::child(root, "numFmts").children()) {
        if (!XmlPart::isNamed(f, "numFmt"))
            continue;
        // Maps a custom format id to the kind its format code reads as; a later entry with the
        // same id replaces an earlier one.
        custom.insert(f.attribute("numFmtId").as_int(-1),
                      CellText::classifyFormatCode(XmlPart::text(f.attribute("formatCode").value())));
    }
    m_cellXfs = XmlPart::child(root, "cellXfs");
    for (pugi::xml_node xf : m_cellXfs.children()) {
        if (!XmlPart::isNamed(xf, "xf"))
            continue;
        const int id = xf.attribute("numFmtId").as_int(0);
        // A custom code wins over the built-in meaning of the same id, and an xf without numFmtId
        // counts as id 0.
        m_kinds.push_back(custom.contains(id) ? custom.value(id) : CellText::classifyBuiltinFormat(id));
    }
}

NumberKind XlsxStyles::kindOf(int xfIndex) const
{
    // Indices outside cellXfs, negative ones included, read as Plain instead of failing.
    if (xfIndex < 0 || size_t(xfIndex) >= m_kinds.size())
        return NumberKind::Plain;
    return m_kinds[size_t(xfIndex)];
}

int XlsxStyles::withDateFormat(int xfIndex)
{
    // A format that already shows dates is reused as it is, so no xf is added.
    if (kindOf(xfIndex) == NumberKind::Date)
        return xfIndex;
    return derived(xfIndex, Change::DateFormat);
}

int XlsxStyles::withThinBorders(int xfIndex)
{
    return derived(xfIndex, Change::ThinBorders);
}

int XlsxStyles::withCentredAlignment(int xfIndex)
{
    return derived(xfIndex, Change::Centred);
}

pugi::xml_node XlsxStyles::ensureList(const char *name, const char *before[])
{
    pugi::xml_node root = XmlPart::child(*m_doc, "styleSheet");
    // Only reached with m_doc set, because derived returns early without a document; a part
    // without a root gets a styleSheet in the main namespace.
    if (!root) {
        root = m_doc->append_child("styleSheet");
        root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    }
    pugi::xml_node list = XmlPart::child(root, name);
    if (list)
        return list;
    // Elements of the styles part have a fixed order: insert before the first later one.
    for (const char **b = before; *b; ++b) {
        pugi::xml_node later = XmlPart::child(root, *b);
        if (later)
            return root.insert_child_before(name, later);
    }
    return root.append_child(name);
}

int XlsxStyles::thinBorderId()
{
    if (m_thinBorderId >= 0)
        return m_thinBorderId;
    static const char *afterBorders[] = {"cellStyleXfs", "cellXfs", "cellStyles", "dxfs", "tableStyles",
                                         "colors", "extLst", nullptr};
    pugi::xml_node borders = ensureList("borders", afterBorders);
    int count = 0;
    for (pugi::xml_node b : borders.children())
        if (XmlPart::isNamed(b, "border"))
            ++count;
    // Example: a list holding three borders gets the thin one at index 3 with count 4, while an
    // empty list first gets the empty border at 0, so the thin one lands at 1.
    if (count == 0) {
        // Index 0 must stay the "no border" entry that every default format points at.
        pugi::xml_node none = borders.append_child("border");
        for (const char *side : {"left", "right", "top", "bottom", "diagonal"})
            none.append_child(side);
        ++count;
    }
    pugi::xml_node border = borders.append_child("border");
    for (const char *side : {"left", "right", "top", "bottom"}) {
        pugi::xml_node s = border.append_child(side);
        s.append_attribute("style") = "thin";
        s.append_child("color").append_attribute("indexed") = 64;
    }
    border.append_child("diagonal");
    // The count attribute is recomputed from the border elements actually present instead of taken
    // from the file.
    borders.remove_attribute("count");
    borders.append_attribute("count") = count + 1;
    m_thinBorderId = count;
    return m_thinBorderId;
}

int XlsxStyles::derived(int xfIndex, Change change)
{
    if (!m_doc)
        return xfIndex;
    // Packs the format index above the change: xfIndex 3 with Centred (enum value 2) gives (3 <<
    // 8) | 2 = 770, so each pair caches its own result.
    const quint64 key = (quint64(quint32(xfIndex)) << 8) | quint64(change);
    if (m_derived.contains(key))
        return m_derived.value(key);

    static const char *afterXfs[] = {"cellStyles", "dxfs", "tableStyles", "colors", "extLst", nullptr};
    // A part without cellXfs gets one holding a default xf at index 0 with kind Plain, so index 0
    // has a source to copy and m_kinds stays aligned.
    if (!m_cellXfs) {
        m_cellXfs = ensureList("cellXfs", afterXfs);
        pugi::xml_node def = m_cellXfs.append_child("xf");
        for (const char *a : {"numFmtId", "fontId", "fillId", "borderId", "xfId"})
            def.append_attribute(a) = 0;
        m_kinds.push_back(NumberKind::Plain);
    }
    pugi::xml_node source;
    int i = 0;
    // Finds the xfIndex-th xf, counting only xf elements; when there is none, the copy starts as
    // an empty xf.
    for (pugi::xml_node xf : m_cellXfs.children()) {
        if (!XmlPart::isNamed(xf, "xf"))
            continue;
        if (i++ == xfIndex) {
            source = xf;
            break;
        }
    }
    // Besides the list, this call sets m_thinBorderId, which the ThinBorders case below writes
    // into the copy.
    if (change == Change::ThinBorders)
        thinBorderId();  // may add the border list before we copy
    pugi::xml_node copy = source ? m_cellXfs.append_copy(source) : m_cellXfs.append_child("xf");
    auto set = [&copy](const char *name, const char *value) {
        pugi::xml_attribute a = copy.attribute(name);
        if (!a)
            a = copy.append_attribute(name);
        a = value;
    };
    // The copy keeps the source's kind unless the change is the date format.
    NumberKind kind = kindOf(xfIndex);
    switch (change) {
    case Change::DateFormat:
        set("numFmtId", "14");
        set("applyNumberFormat", "1");
        kind = NumberKind::Date;
        break;
    case Change::ThinBorders:
        set("borderId", QByteArray::number(m_thinBorderId).constData());
        set("applyBorder", "1");
        break;
    case Change::Centred: {
        // An existing alignment keeps its other attributes; a new one goes first among the xf's
        // children.
        pugi::xml_node alignment = copy.child("alignment");
        if (!alignment)
            alignment = copy.prepend_child("alignment");
        pugi::xml_attribute h = alignment.attribute("horizontal");
        if (!h)
            h = alignment.append_attribute("horizontal");
        h = "center";
        set("applyAlignment", "1");
        break;
    }
    }
    // A copy from a source without these attributes, or a fresh xf, gets 0 for each.
    for (const char *a : {"numFmtId", "fontId", "fillId", "borderId"})
        if (!copy.attribute(a))
            copy.append_attribute(a) = 0;
    m_kinds.push_back(kind);
    // The new xf is last in cellXfs, so its index is the last index of m_kinds as long as m_kinds
    // mirrors every xf.
    const int index = int(m_kinds.size()) - 1;
    m_cellXfs.remove_attribute("count");
    // The count is rewritten as the first attribute, holding the new total.
    m_cellXfs.prepend_attribute("count") = int(m_kinds.size());
    m_derived.insert(key, index);
    m_modified = true;
    return index;
}

} // namespace blankomat
