#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Бланкомат need.
# Idempotent: packages already present are not fetched again.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-l10n-tools qt6-translations-l10n
  libzip-dev libpugixml-dev libzxing-dev libpcre2-dev libsodium-dev
  libsimpleini-dev libicu-dev
  libgtest-dev libbenchmark-dev
  # sanitizer and fuzzing builds (scripts/test.sh --sanitize, scripts/fuzz.sh)
  clang libclang-rt-14-dev
  # fonts: "Times New Roman" maps to the metric-compatible Liberation Serif
  fonts-liberation2 fontconfig
  # tests: a real display server, rasterisers, QR decoding, other spreadsheet writers, a print spooler
  xvfb xauth x11-utils imagemagick poppler-utils zbar-tools xdotool
  python3 python3-openpyxl libreoffice-calc-nogui
  # the system's trust store for the update check; tests make their own certificates
  ca-certificates openssl
  cups cups-bsd printer-driver-cups-pdf
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
