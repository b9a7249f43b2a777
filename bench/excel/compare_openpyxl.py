#!/usr/bin/python3
"""Runs bench_excel and times openpyxl on the same 1,000-graduate sheet; prints the ratios.
Usage: compare_openpyxl.py <path to bench_excel> [sheet.xlsx]

Targets: our read within 3x of bare unzip + XML parse of the sheet part, and at least 10x
faster than openpyxl loading the file and reading its values."""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    bench = sys.argv[1]
    sheet = sys.argv[2] if len(sys.argv) > 2 else os.path.join(tempfile.gettempdir(), "blankomat-bench-1000x30.xlsx")
    if not os.path.exists(sheet):
        subprocess.run([sys.executable, os.path.join(HERE, "make_bench_sheet.py"), sheet], check=True)
    env = dict(os.environ, BLANKOMAT_BENCH_SHEET=sheet)
    out = subprocess.run([bench, "--benchmark_format=json", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true"],
                         env=env, check=True, capture_output=True, text=True).stdout
    results = {b["run_name"].split("/")[0]: b["real_time"] for b in json.loads(out)["benchmarks"]
               if b.get("aggregate_name") == "median"}
    ours = results["BM_ReadGradeSheet"]
    floor = results["BM_UnzipAndParseSheetXml"]

    times = []
    for _ in range(5):
        start = time.perf_counter()
        wb = openpyxl.load_workbook(sheet)
        rows = list(wb.active.values)
        times.append((time.perf_counter() - start) * 1000)
        assert len(rows) == 1002
    theirs = statistics.median(times)

    print("sheet: %s" % sheet)
    print("our read (open + used range as texts): %8.1f ms" % ours)
    print("bare unzip + pugixml parse of sheet:   %8.1f ms" % floor)
    print("openpyxl load_workbook + values:       %8.1f ms" % theirs)
    print("ours / bare floor = %.2f  (target <= 3)" % (ours / floor))
    print("openpyxl / ours   = %.1f  (target >= 10)" % (theirs / ours))


if __name__ == "__main__":
    main()
