#!/usr/bin/python3
"""Prints, as JSON, what openpyxl sees in a workbook: the active sheet's values and the
formats that our writer sets or must keep. Used by tests/excel to check our output with a
reader that is not ours."""
import datetime
import json
import sys

import openpyxl


def value(v):
    if isinstance(v, datetime.datetime):
        return v.date().isoformat() if v.time() == datetime.time(0) else v.isoformat()
    if isinstance(v, datetime.date):
        return v.isoformat()
    return v


def main(path):
    wb = openpyxl.load_workbook(path)
    ws = wb.active
    cells, borders, centred, formats = {}, [], [], {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                cells[c.coordinate] = value(c.value)
                formats[c.coordinate] = c.number_format
            b = c.border
            if all(side is not None and side.style == "thin" for side in (b.left, b.right, b.top, b.bottom)):
                borders.append(c.coordinate)
            if c.alignment is not None and c.alignment.horizontal == "center":
                centred.append(c.coordinate)
    report = {
        "sheet": ws.title,
        "cells": cells,
        "formats": formats,
        "merged": sorted(str(r) for r in ws.merged_cells.ranges),
        "validations": sorted(str(dv.sqref) for dv in ws.data_validations.dataValidation),
        "widths": {k: v.width for k, v in ws.column_dimensions.items() if v.width},
        "borders": borders,
        "centred": centred,
        "names": {n.name: n.attr_text for n in wb.defined_names.definedName},
        "freeze": ws.freeze_panes,
        "template": wb.template,
    }
    json.dump(report, sys.stdout, ensure_ascii=False, default=str)


if __name__ == "__main__":
    main(sys.argv[1])
