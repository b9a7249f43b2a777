#!/usr/bin/env bash
# Configures and builds Бланкомат into build/ (the executable is build/blankomat).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/compiler-cache.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${CACHE_LAUNCHER[@]}" "$@"
cmake --build build --parallel "$(nproc)"
