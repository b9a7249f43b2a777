#!/usr/bin/python3
"""Runs bench_export and prints each export's time as a ratio to the import of the same
1,000-graduate, 30-subject grade sheet in the same run.
Usage: compare_import.py <path to bench_export> [sheet.xlsx]

Target: each export (filling the template and writing the workbook) at most 2x the import."""
import json
import os
import subprocess
import sys


def main():
    bench = sys.argv[1]
    env = dict(os.environ)
    if len(sys.argv) > 2:
        env["BLANKOMAT_BENCH_SHEET"] = sys.argv[2]
    out = subprocess.run([bench, "--benchmark_format=json", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true"],
                         env=env, check=True, capture_output=True, text=True).stdout
    results = {b["run_name"].split("/")[0]: b["real_time"] for b in json.loads(out)["benchmarks"]
               if b.get("aggregate_name") == "median"}
    base = results["BM_ImportGradeSheet"]
    print("import of the grade sheet:         %8.1f ms" % base)
    for name, label in (("BM_ExportFRDO", "FRDO export (fill + write):"),
                        ("BM_ExportRegBook", "registration-book export:  ")):
        print("%s        %8.1f ms  ratio %.2f  (target <= 2)" % (label, results[name], results[name] / base))


if __name__ == "__main__":
    main()
