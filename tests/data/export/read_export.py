#!/usr/bin/python3
"""Prints, as JSON, what openpyxl sees in an exported workbook, cell by cell with its type:
   cells: {"B2": ["s", "Оригинал", "@"], "I2": ["d", "2025-06-05", "mm-dd-yy"], "M2": ["f", "=L2-K2", "General"]}
   (type s text, n number, d date, f formula, b boolean), per sheet; the active sheet's name,
   merged ranges, validations, defined names, widths, thin-bordered and centred cells."""
import datetime
import json
import sys

import openpyxl


def cell_entry(c):
    v = c.value
    if isinstance(v, (datetime.datetime, datetime.date)):
        return ["d", v.date().isoformat() if isinstance(v, datetime.datetime) else v.isoformat(), c.number_format]
    if c.data_type == "f" or (isinstance(v, str) and v.startswith("=")):
        return ["f", str(v), c.number_format]
    if isinstance(v, bool):
        return ["b", v, c.number_format]
    if isinstance(v, (int, float)):
        return ["n", v, c.number_format]
    return ["s", v, c.number_format]


def sheet_report(ws):
    cells, borders, centred, formats = {}, [], [], {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                cells[c.coordinate] = cell_entry(c)
            formats[c.coordinate] = c.number_format
            b = c.border
            if all(side is not None and side.style == "thin" for side in (b.left, b.right, b.top, b.bottom)):
                borders.append(c.coordinate)
            if c.alignment is not None and c.alignment.horizontal == "center":
                centred.append(c.coordinate)
    return {
        "cells": cells,
        "formats": formats,
        "merged": sorted(str(r) for r in ws.merged_cells.ranges),
        "validations": sorted(str(dv.sqref) + "|" + str(dv.formula1) for dv in ws.data_validations.dataValidation),
        "widths": {k: v.width for k, v in ws.column_dimensions.items() if v.width},
        "borders": borders,
        "centred": centred,
        "freeze": ws.freeze_panes,
        "maxRow": ws.max_row,
    }


def main(path):
    wb = openpyxl.load_workbook(path)
    report = {
        "active": wb.active.title,
        "sheets": {ws.title: sheet_report(ws) for ws in wb.worksheets},
        "names": {n.name: n.attr_text for n in wb.defined_names.definedName},
        "template": wb.template,
    }
    json.dump(report, sys.stdout, ensure_ascii=False, default=str)


if __name__ == "__main__":
    main(sys.argv[1])
