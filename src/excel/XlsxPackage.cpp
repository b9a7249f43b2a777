/*
 * Opens an OOXML spreadsheet zip, finds its workbook through the root relationships, picks the
 * active worksheet and parses it into an XlsxSheet. The content types, workbook, styles and sheet
 * documents are kept so edits can be written back. The constructor loads in a fixed order: content
 * types, workbook, its relationships (shared strings, styles, calc chain), sheet choice, styles,
 * then the sheet, whose cells are counted before parsing. insertColumns edits the sheet and the
 * workbook's defined names; save copies every zip entry, rewriting only changed documents and
 * leaving out the calculation chain and macro parts it drops.
 */
#include "excel/XlsxPackage.h"

#include "excel/CellAddress.h"
#include "excel/SpreadsheetError.h"
#include "excel/XlsxSheet.h"
#include "excel/XmlPart.h"
#include "util/ReadLimits.h"

#include <cstring>

namespace blankomat {

using namespace SpreadsheetMessages;

namespace {

// Matched as the suffix of a relationship type, so the namespace before it does not matter.
const char kWorksheetType[] = "/worksheet";
const char kTemplateType[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";
const char kMacroTemplateType[] = "application/vnd.ms-excel.template.macroEnabled.main+xml";
const char kMacroWorkbookType[] = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";
const char kWorkbookType[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";

bool endsWith(const QString &text, const char *suffix)
{
    return text.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// Example: xl/workbook.xml gives xl/_rels/workbook.xml.rels; a path without a slash, such as
// a.xml, gives _rels/a.xml.rels.
QString relsPathFor(const QString &partPath)
{
    const qsizetype slash = partPath.lastIndexOf(u'/');
    return partPath.left(slash + 1) + QLatin1String("_rels/") + partPath.mid(slash + 1) + QLatin1String(".rels");
}

} // namespace

XlsxPackage::XlsxPackage(const QByteArray &bytes, const QString &displayName) : m_displayName(displayName)
{
    m_zip = std::make_unique<ZipArchive>(bytes, displayName);
    if (!m_zip->contains(QStringLiteral("[Content_Types].xml")))
        throw SpreadsheetError(kNotWorkbook.arg(displayName));
    parsePart(m_contentTypes, QStringLiteral("[Content_Types].xml"));

    // If several officeDocument relationships exist, the last one wins; without any, the usual
    // path is assumed.
    for (const Relationship &rel : relationships(QString()))
        if (rel.type.endsWith(QLatin1String("/officeDocument")))
            m_workbookPath = resolve(QString(), rel.target);
    if (m_workbookPath.isEmpty())
        m_workbookPath = QStringLiteral("xl/workbook.xml");
    // A workbook part ending in .bin is the binary form and is refused as unsupported.
    if (endsWith(m_workbookPath, ".bin"))
        throw SpreadsheetError(kUnsupported.arg(displayName));
    if (!m_zip->contains(m_workbookPath))
        throw SpreadsheetError(kNotWorkbook.arg(displayName));

    for (pugi::xml_node o : XmlPart::child(m_contentTypes, "Types").children()) {
        const QString part = XmlPart::text(o.attribute("PartName").value());
        const char *type = o.attribute("ContentType").value();
        // PartName is absolute with a leading slash while the stored path is not, and the two are
        // compared ignoring case.
        if (part.compare(u'/' + m_workbookPath, Qt::CaseInsensitive) == 0) {
            m_template = std::strcmp(type, kTemplateType) == 0 || std::strcmp(type, kMacroTemplateType) == 0;
            m_macros = std::strcmp(type, kMacroWorkbookType) == 0 || std::strcmp(type, kMacroTemplateType) == 0;
        }
    }

    parsePart(m_workbook, m_workbookPath);
    pugi::xml_node book = XmlPart::child(m_workbook, "workbook");
    // as_bool gives false when workbookPr or its date1904 attribute is missing.
    m_epoch1904 = XmlPart::child(book, "workbookPr").attribute("date1904").as_bool();

    const std::vector<Relationship> rels = relationships(m_workbookPath);
    // An unknown id gives an empty Relationship whose empty type never ends with kWorksheetType,
    // so that sheet is never chosen.
    auto target = [&](const QString &id) {
        for (const Relationship &r : rels)
            if (r.id == id)
                return r;
        return Relationship();
    };
    for (const Relationship &r : rels) {
        // Shared strings are loaded here, before the sheet is built, because XlsxSheet is handed
        // m_sharedStrings.
        if (r.type.endsWith(QLatin1String("/sharedStrings")))
            loadSharedStrings(resolve(m_workbookPath, r.target));
        else if (r.type.endsWith(QLatin1String("/styles")))
            m_stylesPath = resolve(m_workbookPath, r.target);
        else if (r.type.endsWith(QLatin1String("/calcChain")))
            m_calcChainPath = resolve(m_workbookPath, r.target);
    }

    // The active sheet is the one the workbook view names; a chart sheet there (or a bad
    // index) falls back to the first worksheet.
    std::vector<std::pair<QString, Relationship>> sheets;
    for (pugi::xml_node s : XmlPart::child(book, "sheets").children())
        if (XmlPart::isNamed(s, "sheet"))
            sheets.emplace_back(XmlPart::text(s.attribute("name").value()),
                                target(XmlPart::text(XmlPart::attribute(s, "id").value())));
    // as_int(0) makes a missing view or attribute mean the first tab.
    const int activeTab = XmlPart::child(XmlPart::child(book, "bookViews"), "workbookView")
                              .attribute("activeTab")
                              .as_int(0);
    int chosen = -1;
    if (activeTab >= 0 && size_t(activeTab) < sheets.size()
        && sheets[size_t(activeTab)].second.type.endsWith(QLatin1String(kWorksheetType)))
        chosen = activeTab;
    for (size_t i = 0; chosen < 0 && i < sheets.size(); ++i)
        if (sheets[i].second.type.endsWith(QLatin1String(kWorksheetType)))
            chosen = int(i);
    if (chosen < 0)
        throw SpreadsheetError(kMissingSheet.arg(displayName));
    m_sheetName = sheets[size_t(chosen)].first;
    m_sheetPath = resolve(m_workbookPath, sheets[size_t(chosen)].second.target);
    // A chosen sheet whose part is absent from the zip is refused; there is no fallback to another
    // sheet.
    if (!m_zip->contains(m_sheetPath))
        throw SpreadsheetError(kMissingSheet.arg(displayName));

    if (!m_stylesPath.isEmpty() && m_zip->contains(m_stylesPath)) {
        parsePart(m_stylesDoc, m_stylesPath);
        m_styles.load(&m_stylesDoc);
    } else {
        // Cleared when the part is absent, so save never matches an entry as the styles part.
        m_stylesPath.clear();
        m_styles.load(nullptr);
    }
    m_sheetBytes = readPart(m_sheetPath);
    // The count stops at the cap, and a result above it refuses the sheet before any DOM is built.
    if (XmlPart::countElements(m_sheetBytes, "c", ReadLimits::kMaxCells) > ReadLimits::kMaxCells)
        throw SpreadsheetError(kTooManyCells.arg(displayName, limitText(ReadLimits::kMaxCells)));
    // Parses from the member m_sheetBytes, which lives as long as m_sheetDoc.
    XmlPart::parseInPlace(m_sheetDoc, m_sheetBytes, displayName);
    m_sheet = std::make_unique<XlsxSheet>(m_sheetDoc, m_styles, m_sharedStrings, m_epoch1904, m_sheetName,
                                          displayName);
}

XlsxPackage::~XlsxPackage() = default;

QByteArray XlsxPackage::readPart(const QString &path) const
{
    return m_zip->read(path);
}

void XlsxPackage::parsePart(pugi::xml_document &doc, const QString &path) const
{
    XmlPart::parse(doc, readPart(path), m_displayName);
}

std::vector<XlsxPackage::Relationship> XlsxPackage::relationships(const QString &partPath) const
{
    // An empty partPath means the package's root relationships.
    const QString relsPath = partPath.isEmpty() ? QStringLiteral("_rels/.rels") : relsPathFor(partPath);
    std::vector<Relationship> out;
    if (!m_zip->contains(relsPath))
        return out;
    pugi::xml_document doc;
    parsePart(doc, relsPath);
    for (pugi::xml_node r : XmlPart::child(doc, "Relationships").children()) {
        if (!XmlPart::isNamed(r, "Relationship"))
            continue;
        // External targets are not parts of the zip and are left out.
        if (std::strcmp(r.attribute("TargetMode").value(), "External") == 0)
            continue;
        out.push_back({XmlPart::text(r.attribute("Id").value()), XmlPart::text(r.attribute("Type").value()),
                       XmlPart::text(r.attribute("Target").value())});
    }
    return out;
}

// Example: base xl/worksheets/sheet1.xml with target ../media/a.png gives xl/media/a.png; target
// /xl/styles.xml gives xl/styles.xml whatever the base.
QString XlsxPackage::resolve(const QString &basePart, const QString &target)
{
    QString path;
    if (target.startsWith(u'/')) {
        path = target.mid(1);  // absolute, as some writers give it
    } else {
        const qsizetype slash = basePart.lastIndexOf(u'/');
        path = basePart.left(slash + 1) + target;
    }
    QStringList out;
    for (const QString &segment : path.split(u'/')) {
        if (segment == QLatin1String(".."))
            out.isEmpty() ? void() : out.removeLast();
        else if (segment != QLatin1String(".") && !segment.isEmpty())
            out << segment;
    }
    return out.join(u'/');
}

void XlsxPackage::loadSharedStrings(const QString &path)
{
    if (!m_zip->contains(path))
        return;
    QByteArray bytes = readPart(path);
    if (XmlPart::countElements(bytes, "si", ReadLimits::kMaxSharedStrings) > ReadLimits::kMaxSharedStrings)
        throw SpreadsheetError(kTooManyStrings.arg(m_displayName, limitText(ReadLimits::kMaxSharedStrings)));
    pugi::xml_document doc;
    XmlPart::parseInPlace(doc, bytes, m_displayName);
    pugi::xml_node sst = XmlPart::child(doc, "sst");
    for (pugi::xml_node si = sst.first_child(); si; si = si.next_sibling()) {
        // Non-si children are skipped, so string indices count si elements only.
        if (!XmlPart::isNamed(si, "si"))
            continue;
        QString text = XmlPart::stringItemText(si);
        m_sharedStrings.push_back(std::move(text));
    }
}

void XlsxPackage::insertColumn(int column)
{
    insertColumns(column, 1);
}

void XlsxPackage::insertColumns(int column, int count)
{
    // The sheet moves first, then the names; m_workbookModified makes save reserialize the
    // workbook only when a name actually changed.
    m_sheet->insertColumns(column, count);
    // Names (print areas, ranges) that point at the active sheet move with its cells.
    pugi::xml_node names = XmlPart::child(XmlPart::child(m_workbook, "workbook"), "definedNames");
    for (pugi::xml_node n : names.children()) {
        const QString before = XmlPart::text(n.child_value());
        const QString after = CellAddress::shiftFormulaColumns(before, column, count, m_sheetName);
        if (after != before) {
            n.text().set(after.toUtf8().constData());
            m_workbookModified = true;
        }
    }
}

QByteArray XlsxPackage::save(bool keepMacros)
{
    // Macros are dropped only from a book that has them, and only when the caller does not keep
    // them.
    const bool dropMacros = m_macros && !keepMacros;
    const bool recalc = m_sheet->hasFormulasChanged();
    QStringList dropped;
    if (recalc && !m_calcChainPath.isEmpty())
        dropped << m_calcChainPath;  // a stale calculation chain makes Excel repair the book

    pugi::xml_document contentTypes;
    // Edits go to a copy, so m_contentTypes stays as loaded and save can run more than once.
    contentTypes.reset(m_contentTypes);
    pugi::xml_node types = XmlPart::child(contentTypes, "Types");
    for (pugi::xml_node o = types.first_child(); o;) {
        // next is taken before any removal, since a removed node no longer leads to its sibling.
        pugi::xml_node next = o.next_sibling();
        const QString part = XmlPart::text(o.attribute("PartName").value()).mid(1);
        const char *type = o.attribute("ContentType").value();
        if (XmlPart::isNamed(o, "Default")) {
            if (dropMacros && std::strcmp(type, "application/vnd.ms-office.vbaProject") == 0)
                types.remove_child(o);
            o = next;
            continue;
        }
        if (part.compare(m_workbookPath, Qt::CaseInsensitive) == 0) {
            // A template saves as a workbook, and a book losing its macros loses the macro type;
            // otherwise the override is left as it is.
            if (m_template || dropMacros)
                o.attribute("ContentType") = (m_macros && !dropMacros) ? kMacroWorkbookType : kWorkbookType;
        } else if (dropped.contains(part, Qt::CaseInsensitive)
                   || (dropMacros && std::strcmp(type, "application/vnd.ms-office.vbaProject") == 0)) {
            // A removed vbaProject override adds its part to dropped, so the zip entry and its
            // relationship go too.
            if (std::strcmp(type, "application/vnd.ms-office.vbaProject") == 0)
                dropped << part;
            types.remove_child(o);
        }
        o = next;
    }
    // Also finds macro parts by file name when no override names them.
    if (dropMacros) {
        for (const QString &name : m_zip->names())
            if (name.endsWith(QLatin1String("vbaProject.bin"), Qt::CaseInsensitive)
                || name.endsWith(QLatin1String("vbaProjectSignature.bin"), Qt::CaseInsensitive))
                dropped << name;
    }

    const bool workbookChanged = m_workbookModified || recalc;
    if (recalc) {
        pugi::xml_node book = XmlPart::child(m_workbook, "workbook");
        pugi::xml_node calcPr = XmlPart::child(book, "calcPr");
        if (!calcPr) {
            pugi::xml_node before;
            // calcPr goes before the first of these workbook children that exists, else it is
            // appended at the end.
            for (const char *name : {"oleSize", "customWorkbookViews", "pivotCaches", "smartTagPr", "smartTagTypes",
                                     "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"})
                if ((before = XmlPart::child(book, name)))
                    break;
            calcPr = before ? book.insert_child_before("calcPr", before) : book.append_child("calcPr");
        }
        // An existing fullCalcOnLoad is kept as it is.
        if (!calcPr.attribute("fullCalcOnLoad"))
            calcPr.append_attribute("fullCalcOnLoad") = "1";
    }

    const QString workbookRels = relsPathFor(m_workbookPath);
    std::vector<std::pair<QString, QByteArray>> entries;
    for (const QString &name : m_zip->names()) {
        // dropped is complete by now. Directory entries, whose names end in a slash, are not
        // written.
        if (dropped.contains(name, Qt::CaseInsensitive) || name.endsWith(u'/'))
            continue;
        QByteArray bytes;
        if (name == QLatin1String("[Content_Types].xml")) {
            bytes = XmlPart::serialize(contentTypes);
        } else if (name.compare(m_workbookPath, Qt::CaseInsensitive) == 0 && workbookChanged) {
            bytes = XmlPart::serialize(m_workbook);
        } else if (name.compare(m_sheetPath, Qt::CaseInsensitive) == 0 && m_sheet->isModified()) {
            bytes = XmlPart::serialize(m_sheetDoc);
        } else if (name.compare(m_stylesPath, Qt::CaseInsensitive) == 0 && m_styles.isModified()) {
            bytes = XmlPart::serialize(m_stylesDoc);
        } else if (name.compare(workbookRels, Qt::CaseInsensitive) == 0 && !dropped.isEmpty()) {
            pugi::xml_document rels;
            XmlPart::parse(rels, readPart(name), m_displayName);
            pugi::xml_node root = XmlPart::child(rels, "Relationships");
            for (pugi::xml_node r = root.first_child(); r;) {
                pugi::xml_node next = r.next_sibling();
                const QString target = resolve(m_workbookPath, XmlPart::text(r.attribute("Target").value()));
                if (dropped.contains(target, Qt::CaseInsensitive))
                    root.remove_child(r);
                r = next;
            }
            bytes = XmlPart::serialize(rels);
        } else {
            // Every other entry is copied unchanged.
            bytes = readPart(name);
        }
        entries.emplace_back(name, std::move(bytes));
    }
    return ZipArchive::write(entries);
}

} // namespace blankomat
