#!/usr/bin/python3
"""Writes damaged and hostile .xls workbooks, and the sound book they are made from.

    /usr/bin/python3 make_xls_hostile.py OUTDIR

control.xls is a small, sound BIFF8 book in an OLE compound file: shared strings spread over
many CONTINUE records (strings split inside their characters, with rich-text runs and phonetic
blocks), inline strings, numbers, RK and MULRK numbers, dates, booleans, errors and formula
results, two sheets with the second active. Every other file is that book with one fault, so
that refusing it can only be due to the fault: string tables whose counts and lengths run past
their end or whose CONTINUE records lie, records running past the stream, cells naming strings
that do not exist, many sheets sharing one endless substream, and compound files whose FAT,
DIFAT, directory, mini stream or stream sizes loop or claim more than the file holds.

tst_xlshostile runs this at test time; scripts/fuzz.sh uses the files as seeds.
"""
import os
import struct
import sys

# ---------------------------------------------------------------------------------------------
# BIFF8 records

BOF, EOF, CONTINUE, WINDOW1, CODEPAGE, BOUNDSHEET, FORMAT, XF = 0x0809, 0x000A, 0x003C, 0x003D, \
    0x0042, 0x0085, 0x041E, 0x00E0
SST, LABELSST, LABEL, NUMBER, RK, MULRK, BOOLERR, FORMULA, STRING = 0x00FC, 0x00FD, 0x0204, \
    0x0203, 0x027E, 0x00BD, 0x0205, 0x0006, 0x0207
DIMENSION, WINDOW2, FILEPASS = 0x0200, 0x023E, 0x002F
MAX_RECORD = 8224


def rec(rtype, body):
    return struct.pack("<HH", rtype, len(body)) + body


def xl_string(text, count_bytes=2):
    """An XLUnicodeString: compressed when every character fits a byte."""
    wide = any(ord(c) > 0xFF for c in text)
    count = struct.pack("<H", len(text)) if count_bytes == 2 else bytes([len(text)])
    return count + bytes([1 if wide else 0]) + (text.encode("utf-16-le") if wide else text.encode("latin-1"))


def continued(rtype, pieces, limit):
    """A record and its CONTINUE records from pieces (bytes, or ("chars", text, wide)).

    Plain bytes split anywhere; characters split between characters, the next record starting
    with a flags byte, as Excel writes them. Headers are kept whole by the caller.
    """
    records, current = [], bytearray()

    def flush():
        nonlocal current
        records.append(current)
        current = bytearray()

    for piece in pieces:
        if isinstance(piece, tuple):
            _, text, wide = piece
            width = 2 if wide else 1
            data = text.encode("utf-16-le") if wide else text.encode("latin-1")
            pos = 0
            while pos < len(data):
                room = (limit - len(current)) // width * width
                if room <= 0:
                    flush()
                    current.append(1 if wide else 0)
                    continue
                current += data[pos:pos + room]
                pos += room
        elif piece.startswith(b"HEADER"):
            header = piece[len(b"HEADER"):]
            if len(current) + len(header) + 2 > limit:
                flush()
            current += header
        else:
            pos = 0
            while pos < len(piece):
                if len(current) >= limit:
                    flush()
                room = limit - len(current)
                current += piece[pos:pos + room]
                pos += room
    flush()
    out = rec(rtype, bytes(records[0]))
    for r in records[1:]:
        out += rec(CONTINUE, bytes(r))
    return out


def sst(strings, limit=MAX_RECORD, counts=None):
    """strings: text or (text, runs, phonetic bytes)."""
    unique = len(strings)
    pieces = [struct.pack("<II", unique, unique) if counts is None else struct.pack("<II", *counts)]
    for s in strings:
        text, runs, phonetic = (s, 0, b"") if isinstance(s, str) else s
        wide = any(ord(c) > 0xFF for c in text)
        flags = (1 if wide else 0) | (0x08 if runs else 0) | (0x04 if phonetic else 0)
        header = struct.pack("<HB", len(text), flags)
        if runs:
            header += struct.pack("<H", runs)
        if phonetic:
            header += struct.pack("<I", len(phonetic))
        pieces.append(b"HEADER" + header)
        pieces.append(("chars", text, wide))
        if runs:
            pieces.append(b"".join(struct.pack("<HH", i, 1) for i in range(runs)))
        if phonetic:
            pieces.append(phonetic)
    return continued(SST, pieces, limit)


def cell(rtype, row, col, xf, body):
    return rec(rtype, struct.pack("<HHH", row, col, xf) + body)


def rk_int(value):
    return ((value << 2) | 2) & 0xFFFFFFFF


def formula(row, col, xf, result):
    return cell(FORMULA, row, col, xf, result + struct.pack("<HI", 0, 0) + b"\x03\x00\x1e\x01\x00")


def tagged(kind, value=0):
    return bytes([kind, 0, value, 0, 0, 0, 0xFF, 0xFF])


LONG_CYRILLIC = "Длинная строка " * 700       # 10,500 characters, wide: spans CONTINUEs
LONG_LATIN = "Long compressed text. " * 500  # 11,000 characters, one byte each


def sheet(cells, selected):
    body = rec(BOF, struct.pack("<HHHHII", 0x0600, 0x0010, 0x0DBB, 0x07CC, 0, 0x06))
    body += rec(DIMENSION, struct.pack("<IIHHH", 0, 20, 0, 8, 0))
    body += rec(WINDOW2, struct.pack("<HHHIHHI", 0x06B6 if selected else 0x00B6, 0, 0, 64, 0, 0, 0))
    return body + b"".join(cells) + rec(EOF, b"")


STRINGS = ["Первый лист", "ФИО", "Иванов Иван", ("Жирный и обычный", 3, b""),
           ("Фонетика", 0, b"\x01\x02\x03\x04\x05\x06"), ("Both", 2, b"\xAA" * 10),
           LONG_CYRILLIC, LONG_LATIN, "после длинных"] + ["строка %d с текстом" % i for i in range(400)]


def control_cells():
    return [
        cell(LABELSST, 0, 0, 15, struct.pack("<I", 1)),
        cell(LABELSST, 0, 1, 15, struct.pack("<I", 2)),
        cell(LABELSST, 1, 0, 15, struct.pack("<I", 3)),
        cell(LABELSST, 1, 1, 15, struct.pack("<I", 4)),
        cell(LABELSST, 1, 2, 15, struct.pack("<I", 5)),
        cell(LABELSST, 2, 0, 15, struct.pack("<I", 6)),
        cell(LABELSST, 2, 1, 15, struct.pack("<I", 7)),
        cell(LABELSST, 2, 2, 15, struct.pack("<I", 8)),
        cell(LABELSST, 2, 3, 15, struct.pack("<I", 408)),
        cell(LABEL, 3, 0, 15, xl_string("Встроенная")),
        cell(NUMBER, 4, 0, 15, struct.pack("<d", 3.5)),
        cell(RK, 4, 1, 15, struct.pack("<I", rk_int(-12))),
        cell(RK, 4, 2, 15, struct.pack("<I", (struct.unpack("<Q", struct.pack("<d", 1.25))[0] >> 32) | 1)),
        mulrk(),
        cell(NUMBER, 6, 0, 16, struct.pack("<d", 39146.0)),        # 05.03.2007
        cell(NUMBER, 6, 1, 17, struct.pack("<d", 39146.5)),        # custom date and time
        cell(BOOLERR, 7, 0, 15, b"\x01\x00"),
        cell(BOOLERR, 7, 1, 15, b"\x07\x01"),
        formula(8, 0, 15, struct.pack("<d", 5.0)),
        formula(8, 1, 15, tagged(0)), rec(STRING, xl_string("Результат")),
        formula(8, 2, 15, tagged(1, 1)),
        formula(8, 3, 15, tagged(2, 0x2A)),
        formula(8, 4, 15, tagged(3)),
        formula(9, 0, 15, tagged(0)),
    ] + [continued(STRING, [b"HEADER" + struct.pack("<HB", len(LONG_CYRILLIC), 1),
                            ("chars", LONG_CYRILLIC, True)], MAX_RECORD)]


def mulrk():
    values = [rk_int(1), rk_int(2), rk_int(3)]
    body = struct.pack("<HH", 5, 0) + b"".join(struct.pack("<HI", 15, v) for v in values) + struct.pack("<H", 2)
    return rec(MULRK, body)


def workbook(strings=None, sst_limit=MAX_RECORD, sst_counts=None, cells=None, extra_globals=b"",
             sheets=None, active=1, sst_record=None, globals_end=True):
    """The Workbook stream: globals, a first sheet and the active second sheet."""
    strings = STRINGS if strings is None else strings
    if cells is None:
        cells = control_cells()
    if sheets is None:
        sheets = [("Первый", sheet([cell(LABELSST, 0, 0, 15, struct.pack("<I", 0))], False)),
                  ("Второй", sheet(cells, True))]
    head = rec(BOF, struct.pack("<HHHHII", 0x0600, 0x0005, 0x0DBB, 0x07CC, 0, 0x06)) + extra_globals
    head += rec(CODEPAGE, struct.pack("<H", 1200))
    head += rec(WINDOW1, struct.pack("<HHHHHHHHH", 0, 0, 20000, 10000, 0x38, active, 0, 1, 600))
    head += rec(FORMAT, struct.pack("<H", 164) + xl_string("DD.MM.YYYY hh:mm"))
    xfs = b"".join(rec(XF, struct.pack("<HH", 0, 0) + b"\0" * 16) for _ in range(16))
    xfs += rec(XF, struct.pack("<HH", 0, 14) + b"\0" * 16)   # 16: built-in date
    xfs += rec(XF, struct.pack("<HH", 0, 164) + b"\0" * 16)  # 17: custom date and time
    head += xfs
    tail = (sst(strings, sst_limit, sst_counts) if sst_record is None else sst_record)
    tail += rec(EOF, b"") if globals_end else b""
    names = [xl_string(name, 1) for name, _ in sheets]
    bound_size = sum(4 + 6 + len(n) for n in names)
    offset = len(head) + bound_size + len(tail)
    bounds = b""
    for (name, body), n in zip(sheets, names):
        bounds += rec(BOUNDSHEET, struct.pack("<IBB", offset, 0, 0) + n)
        offset += len(body)
    return head + bounds + tail + b"".join(body for _, body in sheets)


# ---------------------------------------------------------------------------------------------
# OLE compound files

SECTOR, MINI, CUTOFF = 512, 64, 4096
END, FREE, FATSECT, DIFSECT = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFC


class Cfb:
    """A version 3 compound file, laid out so that tweaks can bend any of its tables."""

    def __init__(self, streams, pad_sectors=0):
        self.sectors, self.fat = [], []
        mini, self.minifat, entries = bytearray(), [], []
        for name, data in streams:
            if len(data) < CUTOFF:
                start = len(mini) // MINI
                n = max(1, -(-len(data) // MINI))
                mini += data.ljust(n * MINI, b"\0")
                self.minifat += [start + i + 1 for i in range(n - 1)] + [END]
            else:
                start = self.alloc(data)
            entries.append((name, start, len(data)))
        self.root_start = self.alloc(bytes(mini)) if mini else END
        self.root_size = len(mini)
        self.minifat_start = self.alloc(b"".join(struct.pack("<I", x) for x in self.minifat)) if mini else END
        self.pad = [self.alloc(b"\0" * SECTOR) for _ in range(pad_sectors)]
        self.entries = entries
        self.dir_start = self.alloc(self.directory())
        nfat = 1
        while len(self.sectors) + nfat > nfat * (SECTOR // 4):
            nfat += 1
        self.fat_list = list(range(len(self.sectors), len(self.sectors) + nfat))
        for _ in range(nfat):
            self.sectors.append(None)
            self.fat.append(FATSECT)
        self.fat_count = nfat
        self.difat_start = END

    def alloc(self, data):
        n = max(1, -(-len(data) // SECTOR))
        start = len(self.sectors)
        for i in range(n):
            self.sectors.append(data[i * SECTOR:(i + 1) * SECTOR].ljust(SECTOR, b"\0"))
            self.fat.append(start + i + 1 if i < n - 1 else END)
        return start

    def directory(self):
        def entry(name, etype, start, size, child=FREE, right=FREE):
            raw = name.encode("utf-16-le") + b"\0\0"
            e = raw.ljust(64, b"\0") + struct.pack("<HBB", len(raw), etype, 1)
            e += struct.pack("<III", FREE, right, child) + b"\0" * 36
            return e + struct.pack("<IQ", start, size)
        d = entry("Root Entry", 5, self.root_start, self.root_size, child=1)
        for i, (name, start, size) in enumerate(self.entries):
            d += entry(name, 2, start, size, right=i + 2 if i + 1 < len(self.entries) else FREE)
        return d

    def set_sector(self, index, data):
        self.sectors[index] = data.ljust(SECTOR, b"\0")

    def bytes(self):
        fat = self.fat + [FREE] * (self.fat_count * (SECTOR // 4) - len(self.fat))
        for k, s in enumerate(self.fat_list[:self.fat_count]):
            if s < len(self.sectors) and self.sectors[s] is None:
                chunk = fat[k * 128:(k + 1) * 128]
                self.sectors[s] = b"".join(struct.pack("<I", x) for x in chunk)
        header = bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16
        header += struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
        header += struct.pack("<IIIIIIII", 0, self.fat_count, self.dir_start, 0, CUTOFF,
                              self.minifat_start, 1 if self.minifat else 0, self.difat_start)
        header += struct.pack("<I", 0)
        header = header[:0x4C]
        difat = (self.fat_list + [FREE] * 109)[:109]
        header += b"".join(struct.pack("<I", x) for x in difat)
        assert len(header) == 512
        return header + b"".join(s if s is not None else b"\0" * SECTOR for s in self.sectors)


def compound(stream, name="Workbook", tweak=None, pad_sectors=0):
    c = Cfb([(name, stream)], pad_sectors)
    if tweak:
        tweak(c)
    return c.bytes()


# ---------------------------------------------------------------------------------------------
# The catalogue

def cells_with(extra):
    return control_cells() + extra


def many_sheets_one_endless_substream():
    # Thousands of sheets, none active, all pointing at one long substream that never ends:
    # looking for the selected one must not walk it once per sheet.
    filler = rec(0x0201, struct.pack("<HHH", 0, 0, 15)) * 20000
    endless = rec(BOF, struct.pack("<HHHHII", 0x0600, 0x0010, 0x0DBB, 0x07CC, 0, 0x06)) + filler
    head = rec(BOF, struct.pack("<HHHHII", 0x0600, 0x0005, 0x0DBB, 0x07CC, 0, 0x06))
    head += rec(WINDOW1, struct.pack("<HHHHHHHHH", 0, 0, 20000, 10000, 0x38, 0xFFFF, 0, 1, 600))
    count = 20000
    name = xl_string("S", 1)
    offset = len(head) + count * (4 + 6 + len(name)) + 4
    bounds = rec(BOUNDSHEET, struct.pack("<IBB", offset, 0, 0) + name) * count
    return head + bounds + rec(EOF, b"") + endless


def catalogue():
    good = workbook()
    files = {"control.xls": compound(good)}
    w = files.__setitem__

    # The string table.
    w("sst_count_past_end.xls", compound(workbook(sst_counts=(1000, 1000))))
    w("sst_count_huge.xls", compound(workbook(sst_counts=(0xFFFFFFFF, 0xFFFFFFFF))))
    w("sst_length_past_end.xls", compound(workbook(
        sst_record=rec(SST, struct.pack("<II", 1, 1) + struct.pack("<HB", 60000, 0) + b"abc"))))
    w("sst_wide_count_huge.xls", compound(workbook(
        sst_record=rec(SST, struct.pack("<II", 1, 1) + struct.pack("<HB", 0xFFFF, 1) + "аб".encode("utf-16-le")))))
    w("sst_runs_past_end.xls", compound(workbook(
        sst_record=rec(SST, struct.pack("<II", 1, 1) + struct.pack("<HBH", 2, 0x08, 0xFFFF) + b"ab"))))
    w("sst_phonetic_past_end.xls", compound(workbook(
        sst_record=rec(SST, struct.pack("<II", 1, 1) + struct.pack("<HBI", 2, 0x04, 0xFFFFFFF0) + b"ab"))))
    # A string whose characters go on in a CONTINUE that is not there, or that is empty, or
    # whose flags byte says wide while half a character is left.
    split = rec(SST, struct.pack("<II", 1, 1) + struct.pack("<HB", 10, 0) + b"abcd")
    w("sst_continue_missing.xls", compound(workbook(sst_record=split)))
    w("sst_continue_empty.xls", compound(workbook(sst_record=split + rec(CONTINUE, b""))))
    w("sst_continue_half_char.xls", compound(workbook(sst_record=split + rec(CONTINUE, b"\x01abcdefghijk"))))
    w("control_small_continues.xls", compound(workbook(sst_limit=64)))
    w("sst_small_continues_lie.xls", compound(workbook(
        sst_limit=64, sst_counts=(len(STRINGS) + 5, len(STRINGS) + 5))))

    # Records and cells.
    w("labelsst_index_past_end.xls", compound(workbook(
        cells=cells_with([cell(LABELSST, 12, 0, 15, struct.pack("<I", len(STRINGS)))]))))
    w("labelsst_index_huge.xls", compound(workbook(
        cells=cells_with([cell(LABELSST, 12, 0, 15, struct.pack("<I", 0xFFFFFFFF))]))))
    w("record_length_past_end.xls", compound(workbook(
        cells=cells_with([struct.pack("<HH", NUMBER, 0xFFFF) + b"\0" * 20]))))
    cut = good[:len(good) - 30]
    w("sheet_without_end.xls", compound(cut))
    broken_label = struct.pack("<HHH", 12, 0, 15) + struct.pack("<HB", 500, 1) + b"ab"
    w("label_length_past_end.xls", compound(workbook(cells=cells_with([rec(LABEL, broken_label)]))))
    w("string_length_past_end.xls", compound(workbook(cells=cells_with(
        [formula(12, 0, 15, tagged(0)), rec(STRING, struct.pack("<HB", 9000, 1) + b"xy")]))))
    w("globals_without_end.xls", compound(workbook(globals_end=False)))
    w("encrypted.xls", compound(workbook(extra_globals=rec(FILEPASS, b"\x01\x00" + b"\0" * 52))))
    w("many_sheets_one_endless_substream.xls", compound(many_sheets_one_endless_substream()))

    # The compound file.
    def fat_listed_many_times(c):
        # One FAT sector listed 8,000 times (header and a DIFAT chain), and a stream whose
        # chain loops on itself under a size of 2 GB: taken at its word, the FAT has a million
        # entries and the stream grows by a sector per entry.
        listed = 8000
        c.fat_count = listed
        c.fat_list = [c.fat_list[0]] * 109
        difat = c.pad[:-(-(listed - 109) // 127)]
        c.difat_start = difat[0]
        for i, s in enumerate(difat):
            following = difat[i + 1] if i + 1 < len(difat) else END
            c.set_sector(s, struct.pack("<I", c.fat_list[0]) * 127 + struct.pack("<I", following))
        start = c.entries[0][1]
        c.fat[start] = start
        c.entries[0] = (c.entries[0][0], start, 0x7FFFFFFF)
        c.set_sector(c.dir_start, c.directory())
    w("fat_sector_listed_many_times.xls", compound(good, tweak=fat_listed_many_times, pad_sectors=8200))

    def stream_chain_loop(c):
        c.fat[0] = 0
    w("stream_chain_loop.xls", compound(good, tweak=stream_chain_loop))

    def stream_chain_loops_late(c):
        last = c.entries[0][1] + (len(good) - 1) // SECTOR
        c.fat[last] = c.entries[0][1]
        c.entries[0] = (c.entries[0][0], c.entries[0][1], 0x7FFFFFFF)
        c.set_sector(c.dir_start, c.directory())
    w("stream_size_past_file.xls", compound(good, tweak=stream_chain_loops_late))

    def directory_loop(c):
        c.fat[c.dir_start] = c.dir_start
    w("directory_chain_loop.xls", compound(good, tweak=directory_loop, pad_sectors=8000))

    def difat_loop(c):
        # Distinct FAT sectors in the header and the DIFAT sector, whose chain then comes back
        # to itself before the 300 claimed FAT sectors are listed.
        c.fat_count = 300
        c.fat_list = c.fat_list[:1] + c.pad[1:109]
        c.difat_start = c.pad[0]
        c.set_sector(c.difat_start, b"".join(struct.pack("<I", s) for s in c.pad[109:236])
                     + struct.pack("<I", c.difat_start))
    w("difat_chain_loop.xls", compound(good, tweak=difat_loop, pad_sectors=400))

    small = workbook(strings=["мини"], cells=[cell(LABELSST, 0, 0, 15, struct.pack("<I", 0))],
                     sheets=[("Мини", sheet([cell(LABELSST, 0, 0, 15, struct.pack("<I", 0))], True))], active=0)
    assert len(small) < CUTOFF
    w("mini_control.xls", compound(small))

    def mini_chain_loop(c):
        c.minifat[1] = 0
        c.set_sector(c.minifat_start, b"".join(struct.pack("<I", x) for x in c.minifat))
    w("mini_stream_chain_loop.xls", compound(small, tweak=mini_chain_loop))

    def mini_root_too_large(c):
        c.root_size = 0x7FFFFFF0
        c.set_sector(c.dir_start, c.directory())
    w("mini_stream_size_past_file.xls", compound(small, tweak=mini_root_too_large))
    return files


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out, exist_ok=True)
    for name, data in catalogue().items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        print(name, len(data))


if __name__ == "__main__":
    main()
