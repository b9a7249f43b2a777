#!/usr/bin/env python3
"""Hostile inputs for the import and the layout loader, made on demand (some expand to
hundreds of megabytes, so none is kept in the repository).

    make_hostile.py <case> <output file>

Every workbook is shaped as a grade sheet (marker, version, the four "*" of row 2) wherever
the hostile part allows, so that the import gets as far as it can.
"""
import sys
import zipfile

XLSX_CONTENT_TYPES = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
    '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    '<Default Extension="xml" ContentType="application/xml"/>'
    '<Override PartName="/xl/workbook.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
    '<Override PartName="/xl/worksheets/sheet1.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
    '<Override PartName="/xl/sharedStrings.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
    '</Types>')
XLSX_RELS = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
    '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    '<Relationship Id="rId1" '
    'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
    'Target="xl/workbook.xml"/></Relationships>')
XLSX_WORKBOOK = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
    '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
    'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
    '<sheets><sheet name="Ведомость" sheetId="1" r:id="rId1"/></sheets></workbook>')
XLSX_WORKBOOK_RELS = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
    '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    '<Relationship Id="rId1" '
    'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" '
    'Target="worksheets/sheet1.xml"/>'
    '<Relationship Id="rId2" '
    'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" '
    'Target="sharedStrings.xml"/></Relationships>')
SHEET_HEAD = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
              '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>')
SHEET_TAIL = '</sheetData></worksheet>'


def column_name(n):
    name = ''
    while n:
        n, r = divmod(n - 1, 26)
        name = chr(65 + r) + name
    return name


def write_xlsx(path, sheet_parts, shared_strings_parts):
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('[Content_Types].xml', XLSX_CONTENT_TYPES)
        z.writestr('_rels/.rels', XLSX_RELS)
        z.writestr('xl/workbook.xml', XLSX_WORKBOOK)
        z.writestr('xl/_rels/workbook.xml.rels', XLSX_WORKBOOK_RELS)
        z.writestr('xl/worksheets/sheet1.xml', b''.join(sheet_parts))
        z.writestr('xl/sharedStrings.xml', b''.join(shared_strings_parts))


def sst(strings, extra=b''):
    items = b''.join(b'<si><t>' + s.encode() + b'</t></si>' for s in strings)
    return [b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            b'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">', items, extra, b'</sst>']


# Shared strings 0..3 of every grade-sheet-shaped book.
GRADE_STRINGS = ['Blankomat', '3.2', '*', 'Выпускник', 'Предмет']


def grade_sheet_rows(subjects, graduates):
    """Rows 1 and 2 of a grade sheet with `subjects` subject columns, then `graduates` name rows."""
    star = b'<c r="%s2" t="s"><v>2</v></c>'
    row2 = [star % b'F']
    row2 += [b'<c r="%s2" t="s"><v>4</v></c>' % column_name(7 + i).encode() for i in range(subjects)]
    for k in range(3):
        row2.append(star % column_name(7 + subjects + k).encode())
    parts = [SHEET_HEAD.encode(),
             b'<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>',
             b'<row r="2">', b''.join(row2), b'</row>']
    parts += [b'<row r="%d"><c r="B%d" t="s"><v>3</v></c></row>' % (r, r) for r in range(3, 3 + graduates)]
    parts.append(SHEET_TAIL.encode())
    return parts


def xlsx_subjects_by_names(path, subjects=16000, graduates=20000):
    write_xlsx(path, grade_sheet_rows(subjects, graduates), sst(GRADE_STRINGS))


def xlsx_many_subjects(path):
    xlsx_subjects_by_names(path, 16000, 100)


def xlsx_many_graduates(path):
    xlsx_subjects_by_names(path, 20, 20000)


def xlsx_empty_shared_strings(path, count=20_000_000):
    write_xlsx(path, grade_sheet_rows(3, 3), sst(GRADE_STRINGS, b'<si/>' * count))


def xlsx_shared_strings_over_limit(path):
    xlsx_empty_shared_strings(path, 1_000_001)


def xlsx_cells(path, count=4_000_001, per_row=1000):
    parts = grade_sheet_rows(3, 0)[:-1]
    rows, rest = divmod(count, per_row)
    cell = b'<c><v>1</v></c>'
    full_row = cell * per_row
    for r in range(rows):
        parts.append(b'<row r="%d">' % (r + 3) + full_row + b'</row>')
    if rest:
        parts.append(b'<row r="%d">' % (rows + 3) + cell * rest + b'</row>')
    parts.append(SHEET_TAIL.encode())
    write_xlsx(path, parts, sst(GRADE_STRINGS))


def xlsx_cells_at_limit(path):
    xlsx_cells(path, 500_000 - 20, 100)


def xlsx_attributes(path, count=12_000_000):
    """A sheet without cells whose one element carries millions of attributes: only the memory
    budget of the XML trees stops it."""
    parts = grade_sheet_rows(3, 0)[:-1]
    parts.append(b'<row r="3"' + b' a=""' * count + b'/>')
    parts.append(SHEET_TAIL.encode())
    write_xlsx(path, parts, sst(GRADE_STRINGS))


# ---------------------------------------------------------------------------------------------
# OpenDocument

ODS_HEAD = ('<?xml version="1.0" encoding="UTF-8"?>'
            '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
            'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
            '<office:body><office:spreadsheet><table:table table:name="Ведомость">')
ODS_TAIL = '</table:table></office:spreadsheet></office:body></office:document-content>'
MANIFEST = ('<?xml version="1.0" encoding="UTF-8"?>'
            '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" '
            'manifest:version="1.2">'
            '<manifest:file-entry manifest:full-path="/" '
            'manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
            '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
            '</manifest:manifest>')


def text_cell(text):
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % text


def ods_grade_rows(fio_cell=None, extra_cell='', birthday_cell=None):
    """The first three rows of a grade sheet: marker, header with one subject, one graduate."""
    empty = '<table:table-cell/>'
    row1 = '<table:table-row>' + text_cell('Blankomat') + text_cell('3.2') + '</table:table-row>'
    row2 = ('<table:table-row><table:table-cell table:number-columns-repeated="5"/>' + text_cell('*')
            + text_cell('Русский язык') + text_cell('*') + text_cell('*') + text_cell('*') + '</table:table-row>')
    row3 = ('<table:table-row>' + text_cell('1') + (fio_cell or text_cell('Иванов Иван'))
            + text_cell('101') + (birthday_cell or empty) + empty + (extra_cell or empty) + text_cell('5')
            + '</table:table-row>')
    return row1 + row2 + row3


def write_ods(path, content):
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.spreadsheet',
                   compress_type=zipfile.ZIP_STORED)
        z.writestr('META-INF/manifest.xml', MANIFEST)
        z.writestr('content.xml', content)


def ods_nested_spans(path, depth=200_000):
    fio = ('<table:table-cell office:value-type="string"><text:p>' + '<text:span>' * depth + 'Иванов Иван'
           + '</text:span>' * depth + '</text:p></table:table-cell>')
    write_ods(path, ODS_HEAD + ods_grade_rows(fio_cell=fio) + ODS_TAIL)


def ods_nested_row_groups(path, depth=1_000_000):
    write_ods(path, ODS_HEAD + '<table:table-row-group>' * depth + ods_grade_rows()
              + '</table:table-row-group>' * depth + ODS_TAIL)


def ods_deeper_row_groups(path):
    ods_nested_row_groups(path, 1_500_000)


def ods_row_repeat_overflow(path):
    rows = ods_grade_rows() + ('<table:table-row table:number-rows-repeated="9223372036854775807">'
                               + text_cell('x') + '</table:table-row>')
    write_ods(path, ODS_HEAD + rows + ODS_TAIL)


def ods_empty_row_repeat_overflow(path):
    rows = ods_grade_rows() + '<table:table-row table:number-rows-repeated="9223372036854775807"/>'
    write_ods(path, ODS_HEAD + rows + ODS_TAIL)


def ods_column_repeat_overflow(path):
    extra = ('<table:table-cell table:number-columns-repeated="9223372036854775807" office:value-type="string">'
             '<text:p>x</text:p></table:table-cell>')
    write_ods(path, ODS_HEAD + ods_grade_rows(extra_cell=extra) + ODS_TAIL)


def ods_space_count(path):
    extra = ('<table:table-cell office:value-type="string"><text:p>a<text:s text:c="2147483647"/>b'
             '</text:p></table:table-cell>')
    write_ods(path, ODS_HEAD + ods_grade_rows(extra_cell=extra) + ODS_TAIL)


def ods_many_space_counts(path, cells=20_000):
    extra = ('<table:table-cell office:value-type="string"><text:p><text:s text:c="32767"/></text:p>'
             '</table:table-cell>') * cells
    write_ods(path, ODS_HEAD + ods_grade_rows(extra_cell=extra) + ODS_TAIL)


def ods_duration(path):
    birthday = '<table:table-cell office:value-type="time" office:time-value="P89478486DT0H"/>'
    write_ods(path, ODS_HEAD + ods_grade_rows(birthday_cell=birthday) + ODS_TAIL)


# ---------------------------------------------------------------------------------------------
# Layout files

def blm_huge(path, size=100 * 1024 * 1024):
    with open(path, 'wb') as f:
        f.write(b'[YearLine]\r\nX=100\r\nY=30\r\n; ')
        f.truncate(size)  # the rest reads as zero bytes without taking disk space


def blm_negated_minimum(path):
    with open(path, 'wb') as f:
        f.write(b'[ImgQR]\r\nX=- -9223372036854775808\r\n')


CASES = {name: fn for name, fn in globals().items() if callable(fn) and name.split('_')[0] in ('xlsx', 'ods', 'blm')}

if __name__ == '__main__':
    if len(sys.argv) != 3 or sys.argv[1] not in CASES:
        sys.exit('usage: make_hostile.py {%s} <output file>' % ','.join(sorted(CASES)))
    CASES[sys.argv[1]](sys.argv[2])
