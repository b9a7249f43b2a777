#!/usr/bin/python3
"""Writes the seed corpus and the dictionary of one libFuzzer harness of fuzz/.

    /usr/bin/python3 fuzz/make_seeds.py HARNESS WORKDIR

WORKDIR/seeds/ receives the seeds (named by content hash), WORKDIR/dict the harness's
dictionary when it has one. Seeds of the workbook harnesses are the test fixtures of their
formats, the files the hostile-input generators of tests/data/hostile/ write, and a grade sheet
written here with openpyxl and converted by LibreOffice where it is installed. The other
harnesses get the parts those files are made of (XML parts, workbook streams) or the texts their
readers expect. Large files are left out: small inputs fuzz fast.
"""
import glob
import hashlib
import io
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAX_SEED = 100 * 1024

# The parts fuzz_xmlpart.cpp may replace, in the order of its kTargets: the first byte of a seed.
XMLPART_TARGETS = ["xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/styles.xml", "xl/workbook.xml",
                   "xl/_rels/workbook.xml.rels", "[Content_Types].xml", "content.xml", "settings.xml",
                   "META-INF/manifest.xml"]
OOXML = ("xlsx", "xlsm", "xltx")
# The cases of tests/data/hostile/make_hostile.py that stay small; the others expand to
# hundreds of megabytes and are for the tests alone.
SMALL_HOSTILE_CASES = ("ods_duration", "ods_space_count", "ods_row_repeat_overflow",
                       "ods_empty_row_repeat_overflow", "ods_column_repeat_overflow", "blm_negated_minimum")


def fixtures(extensions):
    for ext in extensions:
        yield from glob.glob(os.path.join(ROOT, "tests", "data", "**", "*." + ext), recursive=True)


def generated_files(scratch):
    """The hostile generators' files and a grade sheet of our own, by path."""
    out = os.path.join(scratch, "generated")
    os.makedirs(out, exist_ok=True)
    hostile = os.path.join(ROOT, "tests", "data", "hostile")
    subprocess.run(["/usr/bin/python3", os.path.join(hostile, "make_xls_hostile.py"), out],
                   stdout=subprocess.DEVNULL, check=False)
    for case in SMALL_HOSTILE_CASES:
        subprocess.run(["/usr/bin/python3", os.path.join(hostile, "make_hostile.py"), case,
                        os.path.join(out, case + "." + case.split("_")[0])],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    write_grade_sheets(out)
    convert_with_libreoffice(os.path.join(out, "grade_seed.xlsx"), out)
    return [os.path.join(out, f) for f in os.listdir(out)]


def write_grade_sheets(out):
    """A grade sheet of the current template with every kind of cell the readers tell apart."""
    try:
        import datetime
        import openpyxl
    except ImportError:
        return
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Ведомость"
    ws["A1"], ws["B1"] = "Blankomat", "3.2"
    header = ["Рег. номер", "ФИО", "Номер аттестата", "Дата рождения", "СНИЛС", "*", "Русский язык",
              "Математика", "*", "Проект", "Оценка", "*", "Курс", "*"]
    for c, h in enumerate(header, start=1):
        ws.cell(row=2, column=c, value=h)
    rows = [[1, "Иванов Иван Иванович", "012345", datetime.date(2008, 5, 17), "123-456-789 01", None, 5, "4",
             None, "Тема проекта", "отлично", None, "зачтено"],
            ["2", "Петрова Анна", "012346", "17.05.2008", 12345678901, None, 12, "н/а", None, None, None, None,
             True]]
    for r, values in enumerate(rows, start=3):
        for c, v in enumerate(values, start=1):
            if v is not None:
                ws.cell(row=r, column=c, value=v)
    ws["D3"].number_format = "DD.MM.YYYY"
    ws["O3"] = "=G3+H4"
    ws["P3"] = 0.5
    ws["P3"].number_format = "0%"
    ws["Q3"] = datetime.datetime(2024, 6, 1, 12, 30)
    ws["R3"] = datetime.time(8, 15)
    ws.merge_cells("J4:K4")
    wb.create_sheet("Второй")["A1"] = "не тот лист"
    wb.save(os.path.join(out, "grade_seed.xlsx"))
    wb.template = True
    wb.save(os.path.join(out, "grade_seed.xltx"))


def convert_with_libreoffice(source, out):
    if not shutil.which("soffice") or not os.path.exists(source):
        return
    profile = tempfile.mkdtemp(prefix="lo-profile-")
    try:
        for target in ("ods", "xls"):
            subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--convert-to",
                            target, "--outdir", out, source], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=180, check=False)
    except subprocess.TimeoutExpired:
        pass
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def workbooks(extensions, scratch):
    files = list(fixtures(extensions))
    files += [f for f in generated_files(scratch) if f.rsplit(".", 1)[-1] in extensions]
    for path in files:
        if os.path.getsize(path) <= MAX_SEED:
            with open(path, "rb") as f:
                yield f.read()


def xml_parts(scratch):
    """Each part of the sound books, behind the byte that makes fuzz_xmlpart put it in place."""
    for data in workbooks(OOXML + ("ods",), scratch):
        try:
            with zipfile.ZipFile(io.BytesIO(data)) as z:
                names = {n.lower(): n for n in z.namelist()}
                for index, part in enumerate(XMLPART_TARGETS):
                    if part.lower() in names:
                        text = z.read(names[part.lower()])
                        if len(text) < MAX_SEED:
                            yield bytes([index]) + text
        except Exception:  # a damaged seed has no parts to give
            continue


def compound_stream(data, wanted=("Workbook", "Book")):
    """A stream of a compound file, read as far as the file holds together; None otherwise."""
    try:
        shift, mini_shift = struct.unpack_from("<HH", data, 30)
        size = 1 << shift
        fat_count, dir_start, _, cutoff, mini_fat_start, mini_fat_count = struct.unpack_from("<IIIIII", data, 44)
        sector = lambda i: data[(i + 1) * size:(i + 2) * size]
        fat = []
        for i in struct.unpack_from("<109I", data, 76)[:fat_count]:
            fat += struct.unpack("<%dI" % (size // 4), sector(i))

        def chain(start, table, read):
            out, seen = b"", set()
            while start < len(table) and start not in seen:
                seen.add(start)
                out += read(start)
                start = table[start]
            return out

        directory = chain(dir_start, fat, sector)
        entries = [directory[i:i + 128] for i in range(0, len(directory), 128)]
        root_start, root_size = struct.unpack_from("<IQ", entries[0], 116)
        mini_stream = chain(root_start, fat, sector)[:root_size]
        mini_fat_bytes = chain(mini_fat_start, fat, sector)
        mini_fat = list(struct.unpack("<%dI" % (len(mini_fat_bytes) // 4), mini_fat_bytes))
        mini = 1 << mini_shift
        for e in entries:
            name_len = struct.unpack_from("<H", e, 64)[0]
            name = e[:max(0, name_len - 2)].decode("utf-16-le", "replace")
            if name in wanted:
                start, length = struct.unpack_from("<IQ", e, 116)
                if length < cutoff:
                    return chain(start, mini_fat, lambda i: mini_stream[i * mini:(i + 1) * mini])[:length]
                return chain(start, fat, sector)[:length]
    except (struct.error, IndexError):
        return None
    return None


def biff_streams(scratch):
    for data in workbooks(("xls",), scratch):
        stream = compound_stream(data)
        if stream:
            yield stream


def layout_files(scratch):
    with open(os.path.join(ROOT, "resources", "default.blm"), "rb") as f:
        default = f.read()
    for path in generated_files(scratch):
        if path.endswith(".blm") and os.path.getsize(path) <= MAX_SEED:
            with open(path, "rb") as f:
                yield f.read()
    yield default
    yield b"\xef\xbb\xbf" + default
    yield default.decode("utf-8", "replace").encode("utf-16")
    yield b"[YearLine]\r\nY=37,4\r\n[Sliders]\r\nLeftCenterTitul=1e308\r\n[ImgQR]\r\nX=-2147483648\r\nY=nan\r\n"


SETTINGS_INI = """[CommonData]
SchoolName=МБОУ "Средняя школа № 1"\\nг. Энск
IssueDate=20.06.2024
God=2024
sTown=Энск
RegionCode=77
RegionView=1
Director=Иванова А. Б.
AddIOSlash=1
sIOStatus=и. о.
[FontTitulFIO]
Name=Times New Roman
Size=14
Bold=0
Italic=1
[Settings]
AutoCheckUpdate=0
AutoNext=1
DopDataFirst=2
ZView=1
[MarksAsStrings]
1=отлично
2=хорошо
3=удовлетворительно
sCreditedAlias=зачтено
[Maket]
LastFileName=/home/школа/макет.blm
Xcorr=1,5
Ycorr=-0.25
XFact1=50
Cross2Only=0
"""


def settings_stores():
    # Odd first byte: the INI text, sealed by the harness; even: the store file as it stands.
    yield b"\x01" + SETTINGS_INI.encode("utf-8")
    yield b"\x01" + SETTINGS_INI.encode("utf-16")
    yield b"\x01" + SETTINGS_INI.encode("cp1251")
    yield b"\x00BKST\x01\x00" + bytes(24) + b"sealed text"


def update_lists():
    yield b"[Blankomat]\r\nLastVersion=3.5.0\r\nImportance=Critical\r\nSetupFileName=blankomat_3.5.0_amd64.deb\r\n"
    yield "\ufeff[blankomat]\nlastversion = 10.0.0.1\nSetupFileName=../../etc/passwd\n".encode("utf-8")
    yield "[Blankomat]\nLastVersion=3.4.1\nSetupFileName=C:\\x.deb\n".encode("utf-16")


DICTIONARIES = {
    "fuzz_xlsx": ["ooxml.dict"],
    "fuzz_ods": ["ods.dict"],
    "fuzz_xmlpart": ["ooxml.dict", "ods.dict"],
    "fuzz_blm": ["ini.dict"],
    "fuzz_settings": ["ini.dict"],
    "fuzz_updatelist": ["ini.dict"],
}


def seeds(harness, scratch):
    if harness == "fuzz_xlsx":
        return workbooks(OOXML, scratch)
    if harness == "fuzz_xmlpart":
        return xml_parts(scratch)
    if harness == "fuzz_biff":
        return biff_streams(scratch)
    if harness == "fuzz_blm":
        return layout_files(scratch)
    if harness == "fuzz_settings":
        return settings_stores()
    if harness == "fuzz_updatelist":
        return update_lists()
    # A harness named after a file format takes the files of that format.
    return workbooks((harness[len("fuzz_"):],), scratch)


def main(harness, workdir):
    seed_dir = os.path.join(workdir, "seeds")
    shutil.rmtree(seed_dir, ignore_errors=True)
    os.makedirs(seed_dir)
    scratch = tempfile.mkdtemp(prefix="blankomat-seeds-")
    try:
        count = 0
        for data in seeds(harness, scratch):
            with open(os.path.join(seed_dir, hashlib.sha1(data).hexdigest()[:16]), "wb") as f:
                f.write(data)
            count += 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    dict_path = os.path.join(workdir, "dict")
    if os.path.exists(dict_path):
        os.remove(dict_path)
    if harness in DICTIONARIES:
        with open(dict_path, "wb") as out:
            for name in DICTIONARIES[harness]:
                with open(os.path.join(ROOT, "fuzz", name), "rb") as f:
                    out.write(f.read())
    print("%s: %d seeds" % (harness, count))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
