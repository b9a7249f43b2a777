// Structure-aware: a small sound .xlsx and .ods whose packages always hold together, with one
// XML part replaced by the input, so that every input gets past the zip layer to the XML
// readers. The first byte chooses the part, the rest is its text; then the whole import runs.

#include "FuzzImport.h"

#include <QtEndian>

#include <zlib.h>

#include <array>

namespace {

using Entries = std::vector<std::pair<QString, QByteArray>>;

// Replacing this part lets the input decide which content type each part is declared with; every
// other xlsx entry is covered by a Default or an Override here.
const char *const kContentTypes = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>)";

const char *const kPackageRels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";

// The sheet's r:id rId1 is resolved through kWorkbookRels; its name matches the ods table and the
// ActiveTable in kOdsSettings.
const char *const kWorkbook = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr date1904="false"/><bookViews><workbookView activeTab="0"/></bookViews><sheets><sheet name="Лист1" sheetId="1" r:id="rId1"/></sheets></workbook>)";

// Targets are relative to xl/, so "worksheets/sheet1.xml" resolves to the entry
// "xl/worksheets/sheet1.xml" that xlsx() supplies.
const char *const kWorkbookRels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";

// A grade sheet in small: the marker and version, a header row with its sections, one graduate.
const char *const kSheet = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:H3"/><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>3.4</t></is></c></row><row r="2"><c r="A2" t="s"><v>1</v></c><c r="B2" t="s"><v>2</v></c><c r="C2" t="s"><v>1</v></c><c r="D2" t="s"><v>1</v></c><c r="E2" t="s"><v>1</v></c></row><row r="3" spans="1:8"><c r="A3" t="s"><v>3</v></c><c r="B3"><v>5</v></c><c r="F3" s="1"><v>37622</v></c><c r="G3" t="b"><v>1</v></c><c r="H3" t="str"><f>1+1</f><v>2</v></c><c r="I3" t="e"><v>#N/A</v></c></row></sheetData><mergeCells count="1"><mergeCell ref="C3:D3"/></mergeCells></worksheet>)";

// The four items serve indices 0 to 3 of kSheet's t="s" cells, so changing either constant means
// checking the other. The last item is rich text with two runs and a phonetic run.
const char *const kSharedStrings = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="4" uniqueCount="4"><si><t>Бланкомат</t></si><si><t>*</t></si><si><t>Русский язык</t></si><si><r><rPr><b/></rPr><t xml:space="preserve">Иванов </t></r><r><t>Иван</t></r><rPh sb="0" eb="1"><t>и</t></rPh></si></sst>)";

// Cell F3's s="1" selects cellXfs entry 1, which applies the custom format 164; entry 0 is the
// default.
const char *const kStyles = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="1"><numFmt numFmtId="164" formatCode="dd\.mm\.yyyy"/></numFmts><fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts><fills count="1"><fill><patternFill patternType="none"/></fill></fills><borders count="1"><border/></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs></styleSheet>)";

const char *const kOdsMimetype = "application/vnd.oasis.opendocument.spreadsheet";

// Covers repeated columns and rows, a text:s spacer, a span, a covered cell, and date, time,
// boolean, percentage and currency values, ending with repeated empty rows.
const char *const kOdsContent = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3"><office:body><office:spreadsheet><table:table table:name="Лист1"><table:table-column table:number-columns-repeated="8"/><table:table-row><table:table-cell office:value-type="string"><text:p>Бланкомат</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>3.4</text:p></table:table-cell></table:table-row><table:table-row><table:table-cell office:value-type="string"><text:p>*</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>Русский<text:s text:c="2"/>язык</text:p></table:table-cell><table:table-cell table:number-columns-repeated="3" office:value-type="string"><text:p>*</text:p></table:table-cell></table:table-row><table:table-row table:number-rows-repeated="2"><table:table-cell office:value-type="string"><text:p>Иванов <text:span>Иван</text:span></text:p></table:table-cell><table:table-cell office:value-type="float" office:value="5"/><table:covered-table-cell/><table:table-cell office:value-type="date" office:date-value="2003-01-01"/><table:table-cell office:value-type="time" office:time-value="PT12H30M"/><table:table-cell office:value-type="boolean" office:boolean-value="true"/><table:table-cell office:value-type="percentage" office:value="0.5"/><table:table-cell office:value-type="currency" office:value="1.5" office:currency="RUB"/></table:table-row><table:table-row table:number-rows-repeated="3"><table:table-cell table:number-columns-repeated="16"/></table:table-row></table:table></office:spreadsheet></office:body></office:document-content>)";

const char *const kOdsSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-settings xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0"><office:settings><config:config-item-set config:name="ooo:view-settings"><config:config-item-map-indexed config:name="Views"><config:config-item-map-entry><config:config-item config:name="ActiveTable" config:type="string">Лист1</config:config-item></config:config-item-map-entry></config:config-item-map-indexed></config:config-item-set></office:settings></office:document-settings>)";

const char *const kOdsManifest = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3"><manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/><manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>)";

// Returns new QByteArray copies built from the constants, so packageWith can overwrite one entry
// in place; the vector's order is the order the entries appear in the zip.
Entries xlsx()
{
    return {{QStringLiteral("[Content_Types].xml"), kContentTypes},
             {QStringLiteral("_rels/.rels"), kPackageRels},
             {QStringLiteral("xl/workbook.xml"), kWorkbook},
             {QStringLiteral("xl/_rels/workbook.xml.rels"), kWorkbookRels},
             {QStringLiteral("xl/worksheets/sheet1.xml"), kSheet},
             {QStringLiteral("xl/sharedStrings.xml"), kSharedStrings},
             {QStringLiteral("xl/styles.xml"), kStyles}};
}

Entries ods()
{
    // mimetype comes first and, like every entry here, is stored uncompressed.
    return {{QStringLiteral("mimetype"), kOdsMimetype},
             {QStringLiteral("content.xml"), kOdsContent},
             {QStringLiteral("settings.xml"), kOdsSettings},
             {QStringLiteral("META-INF/manifest.xml"), kOdsManifest}};
}

// The parts an input may replace, by its first byte (modulo their count); the order is that of
// fuzz/make_seeds.py, which writes seeds for each.
struct Target
{
    // Chooses between the ods() and the xlsx() template.
    bool isOds;
    // The entry name to replace, compared against the template's names; each name in kTargets
    // matches exactly one entry of its template.
    const char *part;
};
// For example, a first byte of 11 gives 11 % 9 = 2, which selects xl/styles.xml. _rels/.rels and
// mimetype are never replaced.
constexpr std::array<Target, 9> kTargets{{
    {false, "xl/worksheets/sheet1.xml"},
    {false, "xl/sharedStrings.xml"},
    {false, "xl/styles.xml"},
    {false, "xl/workbook.xml"},
    {false, "xl/_rels/workbook.xml.rels"},
    {false, "[Content_Types].xml"},
    {true, "content.xml"},
    {true, "settings.xml"},
    {true, "META-INF/manifest.xml"},
}};

// The entries stored without compression: a fuzzing run writes a package for every input, and
// deflating costs most of an input's time under the sanitizers.
QByteArray storedZip(const Entries &entries)
{
    // out collects the local headers followed by their data; the central directory builds up
    // separately and is appended once all entries are written.
    QByteArray out;
    QByteArray directory;
    // Zip fields are little-endian on every host, hence the qToLittleEndian before the raw bytes
    // are appended.
    auto u16 = [](QByteArray &to, quint16 v) { v = qToLittleEndian(v); to.append(reinterpret_cast<const char *>(&v), 2); };
    auto u32 = [](QByteArray &to, quint32 v) { v = qToLittleEndian(v); to.append(reinterpret_cast<const char *>(&v), 4); };
    for (const auto &entry : entries) {
        const QByteArray fileName = entry.first.toUtf8();
        const QByteArray &bytes = entry.second;
        // Because entries are stored, the compressed and uncompressed sizes are equal, and the CRC
        // is taken over the bytes exactly as written.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
        // This is taken before the local header is written, so the central directory points at the
        // header's signature and not at the data.
        const quint32 offset = quint32(out.size());
        // These fields appear in the same order in both the local and the central header, from
        // "version needed" through the extra-field length.
        auto common = [&](QByteArray &to) {
            u16(to, 20);       // version needed
            u16(to, 0x0800);   // UTF-8 names
            u16(to, 0);        // stored
            u32(to, 0);        // time and date
            u32(to, crc);
            u32(to, quint32(bytes.size()));
            u32(to, quint32(bytes.size()));
            u16(to, quint16(fileName.size()));
            u16(to, 0);        // extra field
        };
        // Local file header signature.
        u32(out, 0x04034b50);
        common(out);
        out += fileName;
        out += bytes;
        // Central directory header signature; "version made by" comes before the shared block only
        // in this header.
        u32(directory, 0x02014b50);
        u16(directory, 20);    // version made by
        common(directory);
        u16(directory, 0);     // comment
        u16(directory, 0);     // disk
        u16(directory, 0);     // internal attributes
        u32(directory, 0);     // external attributes
        u32(directory, offset);
        directory += fileName;
    }
    const quint32 directoryOffset = quint32(out.size());
    out += directory;
    // End-of-central-directory record: both disk numbers are 0, the entry count appears twice,
    // then the directory's size and offset, and an empty comment.
    u32(out, 0x06054b50);
    u16(out, 0);
    u16(out, 0);
    u16(out, quint16(entries.size()));
    u16(out, quint16(entries.size()));
    u32(out, quint32(directory.size()));
    u32(out, directoryOffset);
    u16(out, 0);
    return out;
}

QByteArray packageWith(const Target &target, const QByteArray &text)
{
    // Starts from a fresh template each time, so one input's text never leaks into the next
    // package.
    Entries entries = target.isOds ? ods() : xlsx();
    for (auto &[name, bytes] : entries)
        if (name == QLatin1String(target.part))
            bytes = text;
    return storedZip(entries);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    blankomat::fuzzing::initialize();
    // The templates must read as they are, or no input would reach past them.
    for (const Entries &entries : {xlsx(), ods()}) {
        const QByteArray bytes = storedZip(entries);
        // A template that fails to import would mean every input fails at the same point, so the
        // run aborts at startup instead.
        if (!blankomat::fuzzing::importWorkbook(bytes.constData(), bytes.size()))
            std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An empty input has no selector byte; returning -1 tells libFuzzer to keep it out of the
    // corpus.
    if (size < 1)
        return -1;
    const Target &target = kTargets[data[0] % kTargets.size()];
    // A one-byte input yields an empty part text, which is still imported.
    const QByteArray text(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QByteArray bytes = packageWith(target, text);
    // The import result is ignored: only crashes and sanitizer reports count.
    blankomat::fuzzing::importWorkbook(bytes.constData(), bytes.size());
    return 0;
}
