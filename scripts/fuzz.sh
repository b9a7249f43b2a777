#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang into build-fuzz/ and runs each for the given
# number of seconds (default 60), seeded with the test fixtures of its format and the hostile
# files the test generators make. Inputs that crash, hang (10 s) or take more than 2 GB land in
# build-fuzz/runs/<harness>/findings/; the grown corpus stays for the next run.
#   bash scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
root="$PWD"

bash scripts/install-deps.sh --tests
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DBLANKOMAT_FUZZ=ON -DBUILD_TESTING=OFF
mapfile -t harnesses < <(sed -n 's/^blankomat_fuzzer(\(fuzz_[a-z0-9]*\))$/\1/p' fuzz/CMakeLists.txt)
cmake --build build-fuzz --target "${harnesses[@]}"

status=0
for h in "${harnesses[@]}"; do
  ext="${h#fuzz_}"
  work="build-fuzz/runs/$h"
  rm -rf "$work/seeds"
  mkdir -p "$work/corpus" "$work/seeds" "$work/findings"
  # Seeds by content hash: fixtures of one name in several folders all count.
  while IFS= read -r -d '' f; do
    cp "$f" "$work/seeds/$(sha1sum "$f" | cut -c1-16).$ext"
  done < <(find tests/data -type f -name "*.$ext" -print0)
  for generator in tests/data/hostile/make_*_hostile.py; do
    if [ -f "$generator" ]; then /usr/bin/python3 "$generator" "$work/seeds" >/dev/null; fi
  done
  # Small inputs fuzz fast; the large hostile files are for the tests.
  find "$work/seeds" -type f \( ! -name "*.$ext" -o -size +100k \) -delete
  echo "fuzz: $h for $seconds s, $(ls "$work/seeds" | wc -l) seeds"
  (cd "$work" && ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=0" \
     UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
     nice -n "${FUZZ_NICE:-10}" "$root/build-fuzz/fuzz/$h" -max_total_time="$seconds" -rss_limit_mb=2048 \
       -max_len=102400 -timeout=10 -jobs=1 -workers=1 -artifact_prefix=findings/ corpus seeds) || status=1
  tail -n 3 "$work/fuzz-0.log" || true
  if [ -n "$(ls -A "$work/findings")" ]; then
    echo "fuzz: $h found inputs in $work/findings:"; ls "$work/findings"; status=1
  fi
done
exit $status
