#!/usr/bin/python3
"""Builds the grade sheets of tests/app/tst_import.cpp.

Run from anywhere: /usr/bin/python3 make_import_fixtures.py (needs python3-openpyxl and
LibreOffice). The files are committed; the tests need neither program at run time.

- warnings.xlsx: certificate numbers and SNILS numbers that the checks after an import warn
  about, in a known order.
- twelve.xlsx: marks of the 12-point scale in rows 2 and 3, for the question and the stop.
- formulas.xls: every value of the graduate row comes from a formula; LibreOffice calculates
  and stores the results in the BIFF stream.
- empty.xlsx: a workbook with an empty sheet.
- version_number.xlsx: the warnings sheet with the template version typed as the number 3.2.
- subject_gaps.xlsx, subject_gaps_lo.xlsx, subject_gaps_lo.ods: empty cells between the
  subject names and between the additional courses of the header; the marks stand under their
  names. The second and third are LibreOffice's conversions of the first.
- no_graduates.xlsx: a filled-in template header without a single graduate row.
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
        produced = os.listdir(out)
        shutil.move(os.path.join(out, produced[0]), os.path.join(HERE, target))


def sheet(subjects, projects, courses, rows):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Ведомость"
    ws["A1"] = "Blankomat"
    ws["B1"] = "3.2"
    header = ["Рег. номер", "ФИО", "Номер аттестата", "Дата рождения", "СНИЛС", "*"] + subjects \
        + ["*"] + projects + ["*"] + courses + ["*"]
    for c, h in enumerate(header, start=1):
        ws.cell(row=2, column=c, value=h)
    for r, values in enumerate(rows, start=3):
        for c, v in enumerate(values, start=1):
            if v is None:
                continue
            cell = ws.cell(row=r, column=c, value=v)
            if isinstance(v, datetime.date) or (isinstance(v, str) and v.startswith("=DATE")):
                cell.number_format = "DD.MM.YYYY"
    return wb


def make_warnings():
    rows = [
        ["1", "Акимов Андрей", "101", datetime.date(2007, 1, 1), "11223344595", None, 5],
        ["2", "Борисова Вера", "102", datetime.date(2007, 2, 2), "123-45", None, 4],
        ["3", "Волков Глеб", "102", datetime.date(2007, 3, 3), "112-233-445 96", None, 3],
        ["4", "Гусева Дарья", "104", datetime.date(2007, 4, 4), "", None, 5],
    ]
    sheet(["Русский язык"], ["Индивидуальный проект", "Тема"], ["Черчение"], rows).save(
        os.path.join(HERE, "warnings.xlsx"))


def make_twelve():
    rows = [
        ["1", "Первый Ученик", "201", datetime.date(2007, 1, 1), "", None, "5", "4"],
        ["2", "Второй Ученик", "202", datetime.date(2007, 1, 2), "", None, "5", "10"],
        ["3", "Третий Ученик", "203", datetime.date(2007, 1, 3), "", None, "12", "11"],
        ["4", "Четвёртый Ученик", "204", datetime.date(2007, 1, 4), "", None, "4", "зачтено"],
        ["5", "Пятый Ученик", "205", datetime.date(2007, 1, 5), "", None, "3", "5"],
    ]
    sheet(["Алгебра", "Геометрия"], ["Индивидуальный проект", "Тема"], ["Черчение"], rows).save(
        os.path.join(HERE, "twelve.xlsx"))


def make_formulas():
    rows = [
        ["=10+2", "=\"Иванов\"&\" \"&\"Иван\"", "=\"0\"&\"7724000123\"", "=DATE(2007,3,5)",
         "=\"112-233-\"&\"445 95\"", None, "=2+3", "=\"зач\"&\"тено\"", None, "=2*2",
         "=\"Тема \"&\"проекта\"", None, "=1+3"],
        ["=10+3", "=\"Петрова\"&\" Анна\"", "7724000124", "=DATE(2006,12,31)", "", None, "=7/2", "=3+1"],
    ]
    wb = sheet(["Русский язык", "Литература"], ["Индивидуальный проект", "Тема проекта"], ["Черчение"], rows)
    path = os.path.join(HERE, "formulas_openpyxl.xlsx")
    wb.save(path)
    convert(path, "xls:MS Excel 97", "formulas.xls")
    os.remove(path)


def make_version_number():
    wb = sheet(["Русский язык"], ["Индивидуальный проект", "Тема"], ["Черчение"],
               [["1", "Акимов Андрей", "101", datetime.date(2007, 1, 1), "", None, 5]])
    wb.active["B1"] = 3.2
    wb.save(os.path.join(HERE, "version_number.xlsx"))


def make_subject_gaps():
    d = datetime.date
    rows = [
        ["1", "Иванов Иван", "101", d(2007, 1, 1), "", None, 5, None, 4, None, None, 3,
         None, 5, "Робот", None, "зачтено", None, 4],
        ["2", "Петрова Анна", "102", d(2007, 2, 2), "", None, 4, None, None, None, None, 5,
         None, 4, "Сайт", None, None, None, "зачтено"],
    ]
    wb = sheet(["Русский язык", None, "Литература", None, None, "Физика"], ["Индивидуальный проект", "Тема"],
               ["Черчение", None, "Астрономия"], rows)
    path = os.path.join(HERE, "subject_gaps.xlsx")
    wb.save(path)
    convert(path, "xlsx:Calc MS Excel 2007 XML", "subject_gaps_lo.xlsx")
    convert(path, "ods", "subject_gaps_lo.ods")


def make_no_graduates():
    sheet(["Русский язык"], ["Индивидуальный проект", "Тема"], ["Черчение"], []).save(
        os.path.join(HERE, "no_graduates.xlsx"))


def make_empty():
    wb = openpyxl.Workbook()
    wb.save(os.path.join(HERE, "empty.xlsx"))


if __name__ == "__main__":
    make_warnings()
    make_twelve()
    make_formulas()
    make_empty()
    make_version_number()
    make_subject_gaps()
    make_no_graduates()
    shutil.rmtree(PROFILE, ignore_errors=True)
