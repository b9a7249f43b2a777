#!/usr/bin/python3
"""Builds the .xls round-trip fixtures of tests/excel (needs python3-openpyxl and LibreOffice).

openpyxl writes xls_roundtrip_openpyxl.xlsx: two sheets, the second active, holding shared
strings well beyond one BIFF record (so LibreOffice's .xls spreads its string table over
CONTINUE records, one string split inside its characters), dates, times, numbers, booleans and
formulas with text, number and boolean results. LibreOffice converts it to .xls and to .xlsx
(the latter carries the formula results, which openpyxl does not compute). The .xls must read
cell for cell as both .xlsx do.
"""
import datetime
import os
import shutil
import subprocess
import tempfile

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
PROFILE = tempfile.mkdtemp(prefix="bk-lo-profile-")


def convert(src, fmt, target):
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(["soffice", "-env:UserInstallation=file://" + PROFILE, "--headless",
                        "--convert-to", fmt, "--outdir", out, src],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.move(os.path.join(out, os.listdir(out)[0]), os.path.join(HERE, target))


def main():
    wb = openpyxl.Workbook()
    first = wb.active
    first.title = "Первый"
    first["A1"] = "не тот лист"
    ws = wb.create_sheet("Ведомость")
    ws["A1"] = "Blankomat"
    ws["B1"] = "3.2"
    ws["C1"] = "Длинный текст " * 800  # 11,200 characters in one string
    ws["D1"] = "Plain ASCII text " * 600  # 10,200 one-byte characters
    for r in range(2, 302):
        ws.cell(row=r, column=1, value="Выпускник номер %d, Фамилия Имя Отчество" % r)
        ws.cell(row=r, column=2, value=r * 7 % 5 + 1)
        ws.cell(row=r, column=3, value=(r % 9) / 4)
        d = ws.cell(row=r, column=4, value=datetime.date(2006, 1, 1) + datetime.timedelta(days=r * 3))
        d.number_format = "DD.MM.YYYY"
        ws.cell(row=r, column=5, value=r % 2 == 0)
        ws.cell(row=r, column=6, value="=B%d*2" % r)
        ws.cell(row=r, column=7, value='=IF(B%d>3,"хорошо","плохо")' % r)
        ws.cell(row=r, column=8, value="=B%d>2" % r)
        ws.cell(row=r, column=9, value="=A%d&\" (копия)\"" % r)
    t = ws.cell(row=302, column=1, value=datetime.time(14, 30))
    t.number_format = "HH:MM"
    dt = ws.cell(row=302, column=2, value=datetime.datetime(2007, 3, 5, 9, 15))
    dt.number_format = "DD.MM.YYYY HH:MM"
    ws.cell(row=302, column=3, value=-1234567.125)
    ws.cell(row=302, column=4, value=12345678901)
    ws.cell(row=302, column=5, value="=1/0")
    wb.active = 1
    for sheet in wb.worksheets:
        sheet.sheet_view.tabSelected = sheet is ws
    path = os.path.join(HERE, "xls_roundtrip_openpyxl.xlsx")
    wb.save(path)
    convert(path, "xls:MS Excel 97", "xls_roundtrip_lo.xls")
    convert(path, "xlsx:Calc MS Excel 2007 XML", "xls_roundtrip_lo.xlsx")


if __name__ == "__main__":
    main()
