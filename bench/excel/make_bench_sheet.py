#!/usr/bin/python3
"""Writes a grade sheet of 1,000 graduates and 30 subjects with openpyxl.
Usage: make_bench_sheet.py <output.xlsx>"""
import datetime
import random
import sys

import openpyxl

GRADUATES = 1000
SUBJECTS = 30


def snils(rnd):
    """A SNILS number with its right control number, as a school's sheet holds them: a wrong
    one would stop the window's import at a warning per graduate."""
    digits = [rnd.randrange(10) for _ in range(9)]
    control = sum(d * (9 - i) for i, d in enumerate(digits)) % 101
    text = "".join(map(str, digits))
    return "%s-%s-%s %02d" % (text[:3], text[3:6], text[6:], 0 if control == 100 else control)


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
               snils(rnd),
               None]
        row += [rnd.choice([3, 4, 5, 5, "зачтено"]) for _ in range(SUBJECTS)]
        row += [None, 5, "Тема проекта номер %d" % g, None, "зачтено", 5, None]
        ws.append(row)
        ws.cell(row=g + 3, column=4).number_format = "DD.MM.YYYY"
    wb.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
