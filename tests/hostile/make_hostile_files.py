#!/usr/bin/env python3
"""Hostile files of every format the window opens, made on demand for tst_hostilefiles.

    make_hostile_files.py <case> <output path>

The workbooks build on the grade-sheet parts of tests/data/hostile/make_hostile.py and the
damaged .xls books of tests/data/hostile/make_xls_hostile.py; each is a grade sheet with one
fault wherever the fault allows, so that the import gets as far as it can.
"""
import os
import random
import struct
import sys
import zipfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'hostile'))
import make_hostile as mh  # noqa: E402

MB = 1024 * 1024


def grade_sheet(graduates=(('Иванов Иван', '101'), ('Петров Пётр', '102'))):
    """A sound sheet with two graduates, one subject (strings 0..4 of mh.GRADE_STRINGS and the
    names after them), as row parts of sheet1.xml."""
    strings = list(mh.GRADE_STRINGS)
    rows = mh.grade_sheet_rows(1, 0)[:-1]
    for i, (fio, number) in enumerate(graduates):
        r = 3 + i
        strings += [fio, number]
        rows.append(b'<row r="%d"><c r="A%d"><v>%d</v></c><c r="B%d" t="s"><v>%d</v></c>'
                    b'<c r="C%d" t="s"><v>%d</v></c><c r="G%d"><v>5</v></c></row>'
                    % (r, r, i + 1, r, len(strings) - 2, r, len(strings) - 1, r))
    return rows, strings


def sheet_with(path, extra_rows=b'', strings_extra=b'', tail=None, strings=None):
    rows, names = grade_sheet()
    rows.append(extra_rows)
    rows.append(tail if tail is not None else mh.SHEET_TAIL.encode())
    mh.write_xlsx(path, rows, mh.sst(strings or names, strings_extra))


def good_xlsx(path):
    sheet_with(path)


def good_ods(path):
    mh.write_ods(path, mh.ODS_HEAD + mh.ods_grade_rows() + mh.ODS_TAIL)


# ---------------------------------------------------------------------------------------------
# Zip containers

def replace_part(path, name, data):
    """Rewrites the zip at path with the part `name` holding data (added when absent)."""
    with zipfile.ZipFile(path) as z:
        parts = [(i, z.read(i.filename)) for i in z.infolist()]
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        for info, content in parts:
            z.writestr(info, data if info.filename == name else content, compress_type=info.compress_type)
        if name not in [i.filename for i, _ in parts]:
            z.writestr(name, data)


def xlsx_bomb_by_ratio(path):
    # 60 MB of blanks after the rows, under the size limit, deflated about 1,030 to 1.
    good_xlsx(path)
    rows, _ = grade_sheet()
    replace_part(path, 'xl/worksheets/sheet1.xml', b''.join(rows) + b' ' * (60 * MB) + mh.SHEET_TAIL.encode())


def xlsx_bomb_by_size(path):
    # 80 MB made of one 16 kB block of noise repeated: deflate finds each repeat in its window,
    # so the ratio stays near 100 while the size passes the limit of a part.
    good_xlsx(path)
    block = random.Random(7).randbytes(16 * 1024).replace(b'<', b'a').replace(b'&', b'b')
    rows, _ = grade_sheet()
    filler = b'<!--' + block.replace(b'-', b'c') * (80 * MB // len(block)) + b'-->'
    replace_part(path, 'xl/worksheets/sheet1.xml', b''.join(rows) + filler + mh.SHEET_TAIL.encode())


def ods_bomb_by_ratio(path):
    mh.write_ods(path, mh.ODS_HEAD + mh.ods_grade_rows() + ' ' * (60 * MB) + mh.ODS_TAIL)


def xlsx_size_understated(path):
    # The headers say the sheet expands to 600 bytes; it expands to 80 MB.
    good_xlsx(path)
    rows, _ = grade_sheet()
    replace_part(path, 'xl/worksheets/sheet1.xml', b''.join(rows) + b' ' * (80 * MB) + mh.SHEET_TAIL.encode())
    data = bytearray(open(path, 'rb').read())
    name = b'xl/worksheets/sheet1.xml'
    # The uncompressed size of the local header and of the central directory entry.
    for signature, size_at in ((b'PK\x03\x04', 22), (b'PK\x01\x02', 24)):
        start = 0
        while True:
            at = data.find(signature, start)
            if at < 0:
                break
            name_at = at + (30 if signature == b'PK\x03\x04' else 46)
            if data[name_at:name_at + len(name)] == name:
                struct.pack_into('<I', data, at + size_at, 600)
            start = at + 4
    open(path, 'wb').write(bytes(data))


def xlsx_path_traversal_names(path):
    # Parts named out of the package next to the sound ones: read as names, never as paths.
    good_xlsx(path)
    with zipfile.ZipFile(path, 'a') as z:
        for name in ('../../../../../../tmp/blankomat-traversal', '/etc/blankomat-traversal',
                     'xl/worksheets/../../../../blankomat-traversal', '..\\..\\blankomat-traversal'):
            z.writestr(zipfile.ZipInfo(name), b'<x/>')


def xlsx_path_traversal_target(path):
    # The workbook's relationship sends the sheet out of the package.
    good_xlsx(path)
    with zipfile.ZipFile(path) as z:
        rels = z.read('xl/_rels/workbook.xml.rels')
    replace_part(path, 'xl/_rels/workbook.xml.rels',
                 rels.replace(b'Target="worksheets/sheet1.xml"', b'Target="../../../../../../etc/passwd"'))


def xlsx_duplicate_part(path):
    # Two parts under the sheet's name, the second not XML: whichever is taken, nothing breaks.
    good_xlsx(path)
    with zipfile.ZipFile(path, 'a') as z:
        z.writestr(zipfile.ZipInfo('xl/worksheets/sheet1.xml'), b'\x00\xff not xml')


def xlsx_truncated(path):
    good_xlsx(path)
    data = open(path, 'rb').read()
    open(path, 'wb').write(data[:len(data) // 2])


def xlsx_not_a_zip(path):
    open(path, 'wb').write(b'PK\x03\x04' + random.Random(3).randbytes(4000))


# ---------------------------------------------------------------------------------------------
# XML

def xlsx_deep_nesting(path, depth=1_000_000):
    sheet_with(path, extra_rows=b'<x>' * depth + b'</x>' * depth)


def xlsx_entity_expansion(path):
    doctype = (b'<!DOCTYPE sst [<!ENTITY a "aaaaaaaaaa">' + b''.join(
        b'<!ENTITY %c "%s">' % (ord('b') + i, (b'&%c;' % (ord('a') + i)) * 10) for i in range(9)) + b']>')
    good_xlsx(path)
    with zipfile.ZipFile(path) as z:
        strings = z.read('xl/sharedStrings.xml')
    head_end = strings.find(b'?>') + 2
    strings = strings[:head_end] + doctype + strings[head_end:].replace(b'<t>Blankomat</t>', b'<t>&j;</t>')
    replace_part(path, 'xl/sharedStrings.xml', strings)


def xlsx_external_entity(path):
    good_xlsx(path)
    with zipfile.ZipFile(path) as z:
        strings = z.read('xl/sharedStrings.xml')
    head_end = strings.find(b'?>') + 2
    strings = (strings[:head_end] + b'<!DOCTYPE sst [<!ENTITY x SYSTEM "file:///etc/passwd">]>'
               + strings[head_end:].replace('<t>Иванов Иван</t>'.encode(), b'<t>&x;</t>'))
    replace_part(path, 'xl/sharedStrings.xml', strings)


def xlsx_invalid_utf8(path):
    rows, names = grade_sheet()
    rows.append(mh.SHEET_TAIL.encode())
    strings = mh.sst(names)
    strings[1] = strings[1].replace('Иванов'.encode(), b'\xd0\x98\xff\xfe\xc3(\xed\xa0\x80')
    mh.write_xlsx(path, rows, strings)


def ods_invalid_utf8(path):
    content = (mh.ODS_HEAD + mh.ods_grade_rows() + mh.ODS_TAIL).encode()
    mh.write_ods(path, content.replace('Иванов'.encode(), b'\xd0\x98\xff\xfe\xc3('))


def xlsx_not_xml(path):
    good_xlsx(path)
    replace_part(path, 'xl/worksheets/sheet1.xml', random.Random(5).randbytes(20000))


# ---------------------------------------------------------------------------------------------
# Cells

def xlsx_shared_string_past_end(path):
    # A third graduate whose name is the string after the last one.
    sheet_with(path, extra_rows=b'<row r="5"><c r="B5" t="s"><v>9</v></c><c r="C5"><v>103</v></c></row>')


def xlsx_shared_string_far_past_end(path):
    sheet_with(path, extra_rows=b'<row r="5"><c r="B5" t="s"><v>4294967296</v></c><c r="C5"><v>103</v></c></row>')


def xlsx_shared_string_negative(path):
    sheet_with(path, extra_rows=b'<row r="5"><c r="B5" t="s"><v>-1</v></c><c r="C5"><v>103</v></c></row>')


def xlsx_cell_a0(path):
    sheet_with(path, extra_rows=b'<row r="5"><c r="A0" t="s"><v>3</v></c></row>')


def xlsx_cell_past_last(path):
    sheet_with(path, extra_rows=b'<row r="5"><c r="XFE1048577" t="s"><v>3</v></c></row>')


def xlsx_row_past_last(path):
    sheet_with(path, extra_rows=b'<row r="1048577"><c t="s"><v>3</v></c></row>')


def ten_mb_name():
    """5 million Cyrillic letters drawn at random: 10 MB of UTF-8 that deflates only about
    fivefold, so that no ratio check stops it before the cell is read."""
    rnd = random.Random(13)
    letters = 'АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯабвгдежзиклмнопрстуфхцчшщэюя'
    return ''.join(rnd.choice(letters) for _ in range(5 * MB))


def xlsx_ten_mb_cell(path):
    # The first graduate's name is 10 MB long.
    rows, names = grade_sheet()
    rows.append(mh.SHEET_TAIL.encode())
    names[5] = ten_mb_name()
    mh.write_xlsx(path, rows, mh.sst(names))


def ods_ten_mb_cell(path):
    mh.write_ods(path, mh.ODS_HEAD + mh.ods_grade_rows(fio_cell=mh.text_cell(ten_mb_name())) + mh.ODS_TAIL)


# ---------------------------------------------------------------------------------------------
# Binary workbooks: the damaged books of make_xls_hostile.py

def xls_case(name):
    def make(path):
        import make_xls_hostile
        open(path, 'wb').write(make_xls_hostile.catalogue()[name])
    return make


def xls_truncated(path):
    import make_xls_hostile
    data = make_xls_hostile.catalogue()['control.xls']
    open(path, 'wb').write(data[:1536])


# ---------------------------------------------------------------------------------------------
# Layout files

def write(path, data):
    open(path, 'wb').write(data)


def blm_nan(path):
    write(path, b'[YearLine]\r\nX=nan\r\nY=NaN\r\n[ImgQR]\r\nX=-nan\r\nY=inf\r\n[OnlyY]\r\nFIO=-inf\r\n')


def blm_huge_floats(path):
    write(path, b'[YearLine]\r\nX=1e308\r\nY=1e308\r\n[ImgQR]\r\nY=-1e308\r\n[OnlyY]\r\nFIO=1,7976931348623157e308\r\n'
                b'[Sliders]\r\nLeftCenterTitul=1e309\r\n')


def blm_huge_integers(path):
    write(path, b'[YearLine]\r\nX=99999999999999999999999999\r\nY=2147483648\r\n[ImgQR]\r\nX=-2147483649\r\n'
                b'[Sliders]\r\nLeftCenterTitul=9223372036854775807\r\nRightCenterTitul=-9223372036854775809\r\n')


def blm_duplicate_sections(path):
    write(path, b'[YearLine]\r\nX=100\r\nY=30\r\n[ImgQR]\r\nX=10\r\n[YearLine]\r\nX=5000\r\nY=-5000\r\nX=120\r\n'
                b'[ImgQR]\r\nX=20\r\nX=99999\r\n')


def blm_binary_garbage(path):
    write(path, random.Random(11).randbytes(64 * 1024))


def blm_garbage_in_sections(path):
    # Section and key lines made of control bytes, NULs and broken UTF-8 around one sound value.
    write(path, b'[Year\x00Line]\r\nX=\x00\x01\x02\r\n[\xff\xfe]\r\n\xc3=\xed\xa0\x80\r\n[YearLine\r\n=\r\n[]\r\n'
                b'[ImgQR]\r\nX=12\r\n' + b'[' * 10000 + b'\r\n')


def blm_odd_utf16(path):
    write(path, b'\xff\xfe' + '[ImgQR]\r\nX=12\r\n'.encode('utf-16-le') + b'\x00')


def blm_long_line(path):
    write(path, b'[ImgQR]\r\nX=' + b'1' * (900 * 1024) + b'\r\n')


def empty(path):
    write(path, b'')


def folder(path):
    os.mkdir(path)


def unreadable(path):
    good_xlsx(path)
    os.chmod(path, 0)


CASES = {name: fn for name, fn in dict(globals()).items()
         if callable(fn) and name.split('_')[0] in ('good', 'xlsx', 'ods', 'blm')}
CASES.update({'empty': empty, 'folder': folder, 'unreadable': unreadable, 'xls_truncated': xls_truncated})
for xls in ('record_length_past_end', 'label_length_past_end', 'string_length_past_end', 'sst_continue_missing',
            'sst_continue_half_char', 'sst_small_continues_lie', 'labelsst_index_huge', 'stream_chain_loop',
            'many_sheets_one_endless_substream', 'fat_sector_listed_many_times'):
    CASES['xls_' + xls] = xls_case(xls + '.xls')

if __name__ == '__main__':
    if len(sys.argv) != 3 or sys.argv[1] not in CASES:
        sys.exit('usage: make_hostile_files.py {%s} <output path>' % ','.join(sorted(CASES)))
    CASES[sys.argv[1]](sys.argv[2])
