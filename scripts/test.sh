#!/usr/bin/env bash
# Installs what is needed, builds and runs every test.
#   bash scripts/test.sh              the ordinary build in build/
#   bash scripts/test.sh --sanitize   a clang build with AddressSanitizer and
#                                     UndefinedBehaviorSanitizer in build-sanitize/; any report
#                                     fails its test. Leak reports are off: Qt and fontconfig keep
#                                     caches until exit that the leak checker would list.
#   bash scripts/test.sh --sanitize readers
#                                     the same for the tests of the paths a file from elsewhere
#                                     takes (labels in READER_LABELS), building only those.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
# The folders of tests whose code reads files written by other programs.
READER_LABELS='^(excel|import|layout|util|update|export|hostile)$'
if [ "${1:-}" = "--sanitize" ]; then
  source scripts/compiler-cache.sh
  # -O1 with line tables only: quick to build, and enough for readable reports.
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${CACHE_LAUNCHER[@]}" -DBLANKOMAT_SANITIZE=ON
  selection=()
  if [ "${2:-}" = "readers" ]; then
    selection=(-L "$READER_LABELS")
    # Test names are their programs' target names.
    mapfile -t targets < <(cd build-sanitize && ctest -N "${selection[@]}" | sed -n 's/^ *Test *#[0-9]*: //p')
    cmake --build build-sanitize --parallel "$(nproc)" --target "${targets[@]}"
  else
    cmake --build build-sanitize --parallel "$(nproc)"
  fi
  cd build-sanitize
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --output-on-failure --timeout 1800 -j "$(nproc)" "${selection[@]}"
  exit
fi
bash scripts/build.sh
# The print spooler with its PDF queue, for the tests that print through it (root only).
bash scripts/start-cups.sh >/dev/null || true
cd build
ctest --output-on-failure --timeout 600 -j "$(nproc)"
