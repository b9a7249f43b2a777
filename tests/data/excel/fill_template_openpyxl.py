#!/usr/bin/python3
"""Fills the grade-sheet template the way a user's spreadsheet program would: two graduates
typed into rows 3 and 4, saved as an ordinary workbook. Usage: fill_template_openpyxl.py
<template.xltx> <output.xlsx>"""
import datetime
import sys

import openpyxl


def main(src, dst):
    wb = openpyxl.load_workbook(src)
    ws = wb.active
    header = [c.value for c in ws[2]]
    first_subject = 7
    rows = [
        ["1", "Иванов Иван Иванович", "07724000123", datetime.date(2007, 3, 5), "112-233-445 95"],
        ["2", "Петрова Анна Сергеевна", "07724000124", datetime.date(2006, 12, 31), "12345678901"],
    ]
    for r, values in enumerate(rows, start=3):
        for c, v in enumerate(values, start=1):
            ws.cell(row=r, column=c, value=v)
        ws.cell(row=r, column=4).number_format = "DD.MM.YYYY"
        # Every subject gets 5, the project its mark and topic, the courses "зачтено".
        c = first_subject
        while header[c - 1] != "*":
            ws.cell(row=r, column=c, value="5")
            c += 1
        c += 1
        ws.cell(row=r, column=c, value="5")
        ws.cell(row=r, column=c + 1, value="Тема проекта " + str(r - 2))
        c += 3
        while header[c - 1] != "*":
            ws.cell(row=r, column=c, value="зачтено")
            c += 1
    wb.template = False
    wb.save(dst)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
