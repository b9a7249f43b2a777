#!/usr/bin/python3
"""Writes a small grade sheet of the current template for the command-line tests.

Usage: write_grade_sheet.py OUT.xlsx ROWS_JSON
ROWS_JSON is a list of graduate rows: registration number, name, blank number, birth date,
SNILS, then the marks of the two subjects. A birth date "YYYY-MM-DD" becomes a real date
cell, the number 0 a zero date (0 formatted as a date), anything else stays text.
"""
import datetime
import json
import sys

import openpyxl

SUBJECTS = ["Русский язык", "Математика"]


def main(path, rows_json):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws["A1"] = "Blankomat"
    ws["B1"] = "3.2"
    header = ["Рег. номер", "ФИО", "Номер аттестата", "Дата рождения", "СНИЛС", "*"] + SUBJECTS + ["*", "*", "*"]
    for c, h in enumerate(header, start=1):
        ws.cell(row=2, column=c, value=h)
    for r, values in enumerate(json.loads(rows_json), start=3):
        reg, fio, number, birth, snils, *marks = values
        cells = [reg, fio, number, None, snils, None] + marks
        for c, v in enumerate(cells, start=1):
            if v not in (None, ""):
                ws.cell(row=r, column=c, value=v)
        birth_cell = ws.cell(row=r, column=4)
        if birth == 0:
            birth_cell.value = 0
            birth_cell.number_format = "DD.MM.YYYY"
        elif isinstance(birth, str) and len(birth) == 10 and birth[4] == "-":
            birth_cell.value = datetime.date.fromisoformat(birth)
            birth_cell.number_format = "DD.MM.YYYY"
        elif birth:
            birth_cell.value = birth
    wb.save(path)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
