#!/usr/bin/env bash
# Builds the Debian package build/blankomat_<version>_amd64.deb (installs to /usr).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --package
bash scripts/build.sh
cd build
cpack -G DEB
ls -1 "$PWD"/blankomat_*_amd64.deb
