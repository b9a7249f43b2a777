#!/usr/bin/python3
"""Writes a grade sheet of 1,000 graduates and 30 subjects with openpyxl.
Usage: make_bench_sheet.py <output.xlsx>"""
import datetime
import random
import sys

import openpyxl

GRADUATES = 1000
SUBJECTS = 30


def main(path):
    rnd = random.Random(5)
    wb = openpyxl.Workbook()
    ws = wb.active
    ws["A1"] = "Blankomat"
    ws["B1"] = "3.4"
    header = ["Рег. номер", "Фамилия Имя Отчество", "Номер аттестата", "Дата рождения", "СНИЛС", "*"]
    header += ["Предмет %d*вторая строка" % i for i in range(1, SUBJECTS + 1)]
    header += ["*", "Индивидуальный проект", "Тема индивидуального проекта", "*", "Черчение", "Финансовая грамотность", "*"]
    ws.append(header)
    for g in range(GRADUATES):
        row = [str(g + 1), "Фамилия%d Имя%d Отчество%d" % (g, g % 50, g % 30), "%011d" % (7724000000 + g),
               datetime.date(2006, 1, 1) + datetime.timedelta(days=rnd.randrange(700)),
               "%03d-%03d-%03d %02d" % (rnd.randrange(1000), rnd.randrange(1000), rnd.randrange(1000), rnd.randrange(100)),
               None]
        row += [rnd.choice([3, 4, 5, 5, "зачтено"]) for _ in range(SUBJECTS)]
        row += [None, 5, "Тема проекта номер %d" % g, None, "зачтено", 5, None]
        ws.append(row)
        ws.cell(row=g + 3, column=4).number_format = "DD.MM.YYYY"
    wb.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
