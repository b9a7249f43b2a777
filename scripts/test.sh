#!/usr/bin/env bash
# Installs what is needed, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# The print spooler with its PDF queue, for the tests that print through it (root only).
bash scripts/start-cups.sh >/dev/null || true
cd build
ctest --output-on-failure --timeout 600 -j "$(nproc)"
