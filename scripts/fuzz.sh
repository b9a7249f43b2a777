#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang into build-fuzz/ and runs each in turn for
# the given number of seconds (default 60), seeded by fuzz/make_seeds.py (the test fixtures of
# its format, the files the hostile-input generators write, files written with openpyxl and
# LibreOffice) and with its dictionary of XML or INI names. Inputs that crash, hang (10 s) or
# take more than 2 GB land in build-fuzz/runs/<harness>/findings/; the grown corpus stays for the
# next run. Names after the seconds run only those harnesses. FUZZ_NICE sets the niceness (10).
#   bash scripts/fuzz.sh [seconds [fuzz_xlsx ...]]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
root="$PWD"

bash scripts/install-deps.sh --tests
source scripts/compiler-cache.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${CACHE_LAUNCHER[@]}" \
  -DBLANKOMAT_FUZZ=ON -DBUILD_TESTING=OFF
if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  mapfile -t harnesses < <(sed -n 's/^blankomat_fuzzer(\(fuzz_[a-z0-9]*\)[ )].*/\1/p' fuzz/CMakeLists.txt)
fi
cmake --build build-fuzz --target "${harnesses[@]}"

status=0
for h in "${harnesses[@]}"; do
  work="build-fuzz/runs/$h"
  mkdir -p "$work/corpus" "$work/findings"
  /usr/bin/python3 fuzz/make_seeds.py "$h" "$work"
  dict=()
  if [ -f "$work/dict" ]; then dict=(-dict=dict); fi
  echo "fuzz: $h for $seconds s, $(ls "$work/seeds" | wc -l) seeds"
  (cd "$work" && ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=0" \
     UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
     nice -n "${FUZZ_NICE:-10}" "$root/build-fuzz/fuzz/$h" -max_total_time="$seconds" -rss_limit_mb=2048 \
       -max_len=102400 -timeout=10 -jobs=1 -workers=1 "${dict[@]}" -artifact_prefix=findings/ corpus seeds) || status=1
  tail -n 3 "$work/fuzz-0.log" || true
  if [ -n "$(ls -A "$work/findings")" ]; then
    echo "fuzz: $h found inputs in $work/findings:"; ls "$work/findings"; status=1
  fi
done
exit $status
