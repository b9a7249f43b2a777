#!/usr/bin/python3
"""Builds the spreadsheet fixtures of tests/excel.

Run from anywhere: /usr/bin/python3 make_fixtures.py (needs python3-openpyxl and LibreOffice).
The files are committed, so the tests need neither at run time except where they check what
our own writer produced.

The same small grade sheet is saved by openpyxl and converted by LibreOffice to .xlsx, .ods
and .xls; every copy must read to the same table. The rest are single-purpose files: active
sheet, formulas, hand-written OOXML details, and the hostile catalogue.
"""
import datetime
import io
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

import openpyxl
from openpyxl.worksheet.datavalidation import DataValidation

HERE = os.path.dirname(os.path.abspath(__file__))
PROFILE = tempfile.mkdtemp(prefix="bk-lo-profile-")


def soffice(src, fmt, outdir):
    subprocess.run(["soffice", "-env:UserInstallation=file://" + PROFILE, "--headless",
                    "--convert-to", fmt, "--outdir", outdir, src],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def convert(src, fmt, target):
    with tempfile.TemporaryDirectory() as out:
        soffice(src, fmt, out)
        produced = [f for f in os.listdir(out)]
        shutil.move(os.path.join(out, produced[0]), os.path.join(HERE, target))


SUBJECTS = ["Русский язык", "Литература", "Алгебра и начала*математического анализа", "Геометрия",
            "Физическая культура"]


def grade_sheet(wb):
    ws = wb.active
    ws.title = "Ведомость"
    ws["A1"] = "Blankomat"
    ws["B1"] = "3.2"
    header = ["Рег. номер", "ФИО", "Номер аттестата", "Дата рождения", "СНИЛС", "*"] + SUBJECTS \
        + ["*", "Индивидуальный проект", "Тема проекта", "*", "Черчение", "*"]
    for c, h in enumerate(header, start=1):
        ws.cell(row=2, column=c, value=h)
    rows = [
        ["12", "Иванов Иван Иванович", "07724000123", datetime.date(2007, 3, 5), "112-233-445 95",
         None, 5, 4, 5, 4, "зачтено", None, 5, "Солнечные часы", None, "зачтено", None],
        [13, "Петрова Анна Сергеевна", 7724000124, datetime.date(2006, 12, 31), 12345678901,
         None, 4, 4, 3, 3, "зачтено", None, 4, "Мосты\nи тоннели", None, None, None],
        ["14", "Сидоров  Пётр", "", datetime.date(2007, 1, 15), "", None, 3.5, "", 12, "н/а",
         "Зачёт", None, "", "", None, "4", None],
    ]
    for r, values in enumerate(rows, start=3):
        for c, v in enumerate(values, start=1):
            if v is None:
                continue
            cell = ws.cell(row=r, column=c, value=v)
            if isinstance(v, datetime.date):
                cell.number_format = "DD.MM.YYYY"
    return ws


def make_grade_sheets():
    wb = openpyxl.Workbook()
    grade_sheet(wb)
    path = os.path.join(HERE, "grade_openpyxl.xlsx")
    wb.save(path)
    convert(path, "xlsx:Calc MS Excel 2007 XML", "grade_lo.xlsx")
    convert(path, "ods", "grade_lo.ods")
    convert(path, "xls:MS Excel 97", "grade_lo.xls")


def set_ods_active_table(path, table):
    settings = ('<?xml version="1.0" encoding="UTF-8"?><office:document-settings '
                'xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0" '
                'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" office:version="1.3">'
                '<office:settings><config:config-item-set config:name="ooo:view-settings">'
                '<config:config-item-map-indexed config:name="Views"><config:config-item-map-entry>'
                '<config:config-item config:name="ViewId" config:type="string">view1</config:config-item>'
                '<config:config-item config:name="ActiveTable" config:type="string">%s</config:config-item>'
                '</config:config-item-map-entry></config:config-item-map-indexed></config:config-item-set>'
                '</office:settings></office:document-settings>' % table)
    with zipfile.ZipFile(path) as z:
        entries = [(i, z.read(i.filename)) for i in z.infolist()]
    with zipfile.ZipFile(path, "w") as z:
        for info, data in entries:
            if info.filename == "settings.xml":
                data = settings.encode("utf-8")
            z.writestr(info, data)


def make_active_sheet():
    wb = openpyxl.Workbook()
    first = wb.active
    first.title = "Первый"
    first["A1"] = "first sheet"
    second = wb.create_sheet("Второй")
    second["A1"] = "second sheet"
    second["B2"] = 42
    third = wb.create_sheet("Третий")
    third["A1"] = "third sheet"
    wb.active = 1
    for ws in wb.worksheets:
        ws.sheet_view.tabSelected = ws.title == "Второй"
    path = os.path.join(HERE, "active_second.xlsx")
    wb.save(path)
    convert(path, "ods", "active_second.ods")
    # A headless conversion has no view, so it writes no ActiveTable; a user's save does.
    set_ods_active_table(os.path.join(HERE, "active_second.ods"), "Второй")
    convert(path, "xls:MS Excel 97", "active_second.xls")


def make_formulas():
    wb = openpyxl.Workbook()
    ws = wb.active
    ws["A1"] = 2
    ws["B1"] = 3
    ws["C1"] = "=A1+B1"
    ws["D1"] = "=A1/B1"
    ws["A2"] = "=\"Ива\"&\"нов\""
    ws["B2"] = "=DATE(2007,3,5)"
    ws["B2"].number_format = "DD.MM.YYYY"
    ws["C2"] = "=1/0"
    ws["D2"] = "=A1>B1"
    path = os.path.join(HERE, "formulas_openpyxl.xlsx")
    wb.save(path)
    # LibreOffice calculates on load and stores the results beside the formulas.
    convert(path, "xlsx:Calc MS Excel 2007 XML", "formulas_lo.xlsx")
    convert(path, "xls:MS Excel 97", "formulas_lo.xls")
    os.remove(path)


def make_export_book():
    """A registration-book-like workbook for the edit round trips: merged header, widths,
    validation, a formula pointing right of F, a defined name."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Книга"
    ws["A1"] = "Книга регистрации"
    ws.merge_cells("A1:H1")
    ws.merge_cells("F3:G3")
    for c, h in enumerate(["Рег. №", "ФИО", "Дата рождения", "Номер", "Предмет 1", "Предмет 2", "Итог", "Сумма"],
                          start=1):
        ws.cell(row=2, column=c, value=h)
    ws["E3"] = 5
    ws["F3"] = 4
    ws["H3"] = "=E3+F3"
    ws.column_dimensions["B"].width = 30
    ws.column_dimensions["F"].width = 17
    dv = DataValidation(type="list", formula1='"5,4,3"', allow_blank=True)
    dv.add("E3:G40")
    ws.add_data_validation(dv)
    wb.defined_names.append(openpyxl.workbook.defined_name.DefinedName(
        "Итоги", attr_text="'Книга'!$F$3:$H$40"))
    wb.save(os.path.join(HERE, "export_book.xlsx"))
    wb.template = True
    wb.save(os.path.join(HERE, "export_book.xltx"))


# ---------------------------------------------------------------------------------------------
# Hand-written Office Open XML: what openpyxl does not write.

CT = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
</Types>"""
ROOT_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""
WORKBOOK = """<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr/><bookViews><workbookView activeTab="0"/></bookViews>
<sheets><sheet name="Лист1" sheetId="1" r:id="rId1"/></sheets></workbook>"""
WB_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>"""
STYLES = """<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="2"><numFmt numFmtId="164" formatCode="[$-419]d\\ mmmm\\ yyyy&quot; г.&quot;"/><numFmt numFmtId="165" formatCode="0.0&quot; мм&quot;"/></numFmts>
<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>
<fills count="1"><fill><patternFill patternType="none"/></fill></fills>
<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="5"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>
<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="165" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="22" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs>
</styleSheet>"""
SST = """<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">
<si><t>Простой</t></si>
<si><r><rPr><b/></rPr><t>Жирный</t></r><r><t xml:space="preserve"> и обычный</t></r><rPh sb="0" eb="1"><t>ignored</t></rPh></si>
<si><t>строка_x000D_разрыв</t></si>
</sst>"""
SHEET = """<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<dimension ref="A1:C4"/>
<sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>
<row r="2"><c r="A2" t="inlineStr"><is><r><t>Встроенный </t></r><r><rPr><i/></rPr><t>текст</t></r></is></c><c r="B2" t="b"><v>1</v></c><c r="C2" t="e"><v>#DIV/0!</v></c></row>
<row r="3"><c r="A3" s="1"><v>39146</v></c><c r="B3" s="2"><v>39146</v></c><c r="C3" s="3"><v>37.25</v></c><c r="D3" s="4"><v>39146.5</v></c></row>
<row r="4"><c r="A4" t="str"><f>A1&amp;"!"</f><v>Простой!</v></c><c r="B4"><f>1/3</f><v>0.33333333333333331</v></c><c r="C4"><v>12345678901</v></c><c r="E4"><v>0.30000000000000004</v></c></row>
<row r="6"><c t="inlineStr"><is><t>без адреса</t></is></c><c t="inlineStr"><is><t>второй</t></is></c></row>
</sheetData></worksheet>"""


def write_zip(name, parts, order=None):
    path = os.path.join(HERE, name)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for part, text in parts.items():
            z.writestr(part, text.encode("utf-8") if isinstance(text, str) else text)
    return path


def ooxml_parts(sheet=SHEET):
    return {"[Content_Types].xml": CT, "_rels/.rels": ROOT_RELS, "xl/workbook.xml": WORKBOOK,
            "xl/_rels/workbook.xml.rels": WB_RELS, "xl/styles.xml": STYLES, "xl/sharedStrings.xml": SST,
            "xl/worksheets/sheet1.xml": sheet}


def make_handmade():
    write_zip("handmade.xlsx", ooxml_parts())


# ---------------------------------------------------------------------------------------------
# The hostile catalogue.

def cfb(streams):
    """A minimal OLE compound file (512-byte sectors, streams of at least 4096 bytes)."""
    sector = 512
    data_sectors = []
    entries = []
    next_sector = 0
    for name, payload in streams:
        payload = payload.ljust(max(4096, len(payload)), b"\0")
        count = (len(payload) + sector - 1) // sector
        payload = payload.ljust(count * sector, b"\0")
        entries.append((name, next_sector, len(payload)))
        data_sectors.append(payload)
        next_sector += count
    dir_sector = next_sector
    fat_sector = dir_sector + 1
    total = fat_sector + 1
    fat = []
    for name, start, size in entries:
        n = size // sector
        fat += [start + i + 1 for i in range(n - 1)] + [0xFFFFFFFE]
    fat += [0xFFFFFFFE, 0xFFFFFFFD]
    fat += [0xFFFFFFFF] * (sector // 4 - len(fat))

    def dirent(name, etype, start, size, child=0xFFFFFFFF, right=0xFFFFFFFF):
        raw = name.encode("utf-16-le") + b"\0\0"
        e = raw.ljust(64, b"\0")
        e += len(raw).to_bytes(2, "little") + bytes([etype, 1])
        e += (0xFFFFFFFF).to_bytes(4, "little") + right.to_bytes(4, "little") + child.to_bytes(4, "little")
        e += b"\0" * 16 + b"\0" * 4 + b"\0" * 16
        e += start.to_bytes(4, "little") + size.to_bytes(8, "little")
        return e.ljust(128, b"\0")
    d = dirent("Root Entry", 5, 0xFFFFFFFE, 0, child=1)
    for i, (name, start, size) in enumerate(entries):
        d += dirent(name, 2, start, size, right=(i + 2) if i + 1 < len(entries) else 0xFFFFFFFF)
    d = d.ljust(sector, b"\0")
    header = bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16
    header += (0x3E).to_bytes(2, "little") + (3).to_bytes(2, "little") + (0xFFFE).to_bytes(2, "little")
    header += (9).to_bytes(2, "little") + (6).to_bytes(2, "little") + b"\0" * 6
    header += (0).to_bytes(4, "little") + (1).to_bytes(4, "little") + dir_sector.to_bytes(4, "little")
    header += b"\0" * 4 + (4096).to_bytes(4, "little") + (0xFFFFFFFE).to_bytes(4, "little")
    header += (0).to_bytes(4, "little") + (0xFFFFFFFE).to_bytes(4, "little") + (0).to_bytes(4, "little")
    difat = [fat_sector] + [0xFFFFFFFF] * 108
    header += b"".join(x.to_bytes(4, "little") for x in difat)
    assert len(header) == 512
    body = b"".join(data_sectors) + d + b"".join(x.to_bytes(4, "little") for x in fat)
    return header + body


def make_hostile():
    dst = os.path.join(HERE, "hostile")
    os.makedirs(dst, exist_ok=True)

    def put(name, data):
        with open(os.path.join(dst, name), "wb") as f:
            f.write(data)

    good = open(os.path.join(HERE, "grade_openpyxl.xlsx"), "rb").read()
    put("not_a_workbook.xlsx", "ФИО;Оценка\r\nИванов;5\r\n".encode("cp1251"))
    put("empty_file.xlsx", b"")
    put("truncated.xlsx", good[: len(good) // 2])
    corrupt = bytearray(good)
    # Damage compressed data in the middle of the sheet: the CRC no longer matches.
    with zipfile.ZipFile(io.BytesIO(good)) as z:
        info = z.getinfo("xl/worksheets/sheet1.xml")
    start = info.header_offset + 30 + len(info.filename.encode()) + len(info.extra)
    for i in range(start + 20, start + 60):
        corrupt[i] ^= 0x5A
    put("corrupt.xlsx", bytes(corrupt))
    put("password.xlsx", cfb([("EncryptionInfo", b"\x04\x00\x04\x00\x40\x00\x00\x00"),
                              ("EncryptedPackage", os.urandom(64))]))
    put("ole_no_workbook.xls", cfb([("WordDocument", b"\xec\xa5" + os.urandom(100))]))

    # A zip bomb: one part that expands to 210 MB of blanks.
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for part, text in ooxml_parts().items():
            if part != "xl/worksheets/sheet1.xml":
                z.writestr(part, text)
        with z.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as f:
            f.write(b'<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>')
            block = b" " * (1 << 20)
            for _ in range(210):
                f.write(block)
            f.write(b"</sheetData></worksheet>")
    put("zip_bomb.xlsx", buf.getvalue())

    laughs = """<?xml version="1.0"?>
<!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
<!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">]>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="inlineStr"><is><t>&lol3;</t></is></c></row></sheetData></worksheet>"""
    parts = ooxml_parts(laughs)
    write_zip(os.path.join("hostile", "dtd_entities.xlsx"), parts)

    parts = ooxml_parts()
    del parts["xl/worksheets/sheet1.xml"]
    write_zip(os.path.join("hostile", "missing_sheet.xlsx"), parts)

    parts = ooxml_parts()
    parts["xl/workbook.xml"] = WORKBOOK.replace("xl/workbook.xml", "")
    parts["[Content_Types].xml"] = CT
    ods_like = {"mimetype": "application/vnd.oasis.opendocument.spreadsheet",
                "META-INF/manifest.xml": "<manifest/>"}
    write_zip(os.path.join("hostile", "ods_without_content.ods"), ods_like)

    huge_sheet = """<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<dimension ref="A1:XFD1048576"/><sheetData>
<row r="1"><c r="A1" t="inlineStr"><is><t>Blankomat</t></is></c></row>
<row r="1048576"><c r="XFD1048576"><v>1</v></c></row></sheetData></worksheet>"""
    write_zip("huge_range.xlsx", ooxml_parts(huge_sheet))

    ods_content = """<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">
<office:body><office:spreadsheet><table:table table:name="Лист1">
<table:table-column table:number-columns-repeated="16384"/>
<table:table-row><table:table-cell office:value-type="string"><text:p>Blankomat</text:p></table:table-cell><table:table-cell table:number-columns-repeated="16383"/></table:table-row>
<table:table-row table:number-rows-repeated="1048575"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>
</table:table></office:spreadsheet></office:body></office:document-content>"""
    write_zip("huge_empty_repeats.ods", {"mimetype": "application/vnd.oasis.opendocument.spreadsheet",
                                         "content.xml": ods_content})
    filled = ods_content.replace(
        '<table:table-row table:number-rows-repeated="1048575"><table:table-cell table:number-columns-repeated="16384"/>',
        '<table:table-row table:number-rows-repeated="1048575"><table:table-cell table:number-columns-repeated="16384" office:value-type="float" office:value="1"><text:p>1</text:p></table:table-cell>')
    write_zip(os.path.join("hostile", "huge_filled_repeats.ods"),
              {"mimetype": "application/vnd.oasis.opendocument.spreadsheet", "content.xml": filled})


if __name__ == "__main__":
    os.chdir(HERE)
    make_grade_sheets()
    make_active_sheet()
    make_formulas()
    make_export_book()
    make_handmade()
    make_hostile()
    shutil.rmtree(PROFILE, ignore_errors=True)
    print("fixtures written to", HERE)
