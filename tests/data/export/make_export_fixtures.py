#!/usr/bin/python3
"""Writes the workbooks the export tests append to, as a user's program would have left them
(openpyxl here): filled rows, formulas, validations, a defined name and a second sheet that the
exports must leave exactly as they were."""
import datetime
import os

import openpyxl
from openpyxl.styles import Border, Side
from openpyxl.worksheet.datavalidation import DataValidation

HERE = os.path.dirname(os.path.abspath(__file__))


def second_sheet(wb):
    ws = wb.create_sheet("Справка")
    ws["A1"] = "Итого выпускников"
    ws["B1"] = "=COUNTA('%s'!N:N)-1" % wb.worksheets[0].title
    ws["A2"] = 12345678901234
    ws["A3"] = datetime.date(2020, 5, 25)


def make_frdo_begun():
    """FRDO rows 2-10 filled, row 11 holds only spaces in N (taken, not free), rows 12-14 are
    prepared by hand: C-E already "Да", P and S prefilled, to show what the export leaves."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Лист1"
    for c, h in enumerate(["Название", "Вид", "Утрата", "Обмен", "Уничтожение", "Серия", "Флаг", "Номер",
                           "Дата выдачи", "Рег. номер", "Год поступления", "Год окончания", "Срок",
                           "Фамилия", "Имя", "Отчество", "Дата рождения", "СНИЛС", "Гражданство", "Форма"],
                          start=1):
        ws.cell(row=1, column=c, value=h)
    for r in range(2, 11):
        ws.cell(row=r, column=1, value="Аттестат о среднем общем образовании")
        ws.cell(row=r, column=2, value="Оригинал")
        ws.cell(row=r, column=8, value="0772400%07d" % r)
        ws.cell(row=r, column=11, value=2014)
        ws.cell(row=r, column=12, value="2024")
        ws.cell(row=r, column=13, value="=L%d-K%d" % (r, r))
        ws.cell(row=r, column=14, value="Прежний%d" % r)
    ws["N11"] = "   "
    for r in range(12, 15):
        for c in (3, 4, 5):
            ws.cell(row=r, column=c, value="Да")
        ws.cell(row=r, column=1, value="Аттестат о среднем общем образовании")
        ws.cell(row=r, column=11, value=2013)
        ws.cell(row=r, column=16, value="Оставить")
        ws.cell(row=r, column=19, value="999")
        ws.cell(row=r, column=20, value="Очная")
    ws["V2"] = "=SUM(K2:K10)"
    # A stray formatted cell far below: part of the used range, but no table row.
    ws["A5000"].number_format = "@"
    dv = DataValidation(type="list", formula1='"Оригинал,Дубликат"', allow_blank=True)
    dv.add("B2:B200")
    ws.add_data_validation(dv)
    wb.defined_names.append(openpyxl.workbook.defined_name.DefinedName("Годы", attr_text="'Лист1'!$K$2:$L$200"))
    second_sheet(wb)
    wb.save(os.path.join(HERE, "frdo_begun.xlsx"))


def make_regbook_begun():
    """A registration book with rows 3-7 filled, two subject columns, a formula column after the
    marks, bordered rows and a second sheet."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Книга"
    ws["A1"] = "Книга регистрации 2024"
    for c, h in enumerate(["Рег. №", "ФИО", "Дата рождения", "Номер", "Старый 1", "Старый 2"], start=1):
        ws.cell(row=2, column=c, value=h)
    thin = Side(style="thin")
    for r in range(3, 8):
        ws.cell(row=r, column=1, value=str(r))
        ws.cell(row=r, column=2, value="Выпускник %d" % r)
        ws.cell(row=r, column=3, value=datetime.date(2006, 1, r))
        ws.cell(row=r, column=4, value="0772400000%04d" % r)
        ws.cell(row=r, column=5, value=5)
        ws.cell(row=r, column=6, value=4)
        for c in range(1, 7):
            ws.cell(row=r, column=c).border = Border(left=thin, right=thin, top=thin, bottom=thin)
    ws["H3"] = "=E3+F3"
    dv = DataValidation(type="list", formula1='"5,4,3"', allow_blank=True)
    dv.add("E3:F100")
    ws.add_data_validation(dv)
    second_sheet(wb)
    wb.save(os.path.join(HERE, "regbook_begun.xlsx"))


if __name__ == "__main__":
    make_frdo_begun()
    make_regbook_begun()
    print("fixtures written to", HERE)
