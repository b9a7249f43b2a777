#!/usr/bin/env bash
# Installs the Debian packages Бланкомат needs: by default what building and running need;
# --tests adds what the tests need, --package what building the Debian package needs.
# Idempotent: packages already present are not fetched again. Needs root or sudo when
# something is missing.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config
  # rebuilds and other clones reuse compiled objects
  ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-l10n-tools qt6-translations-l10n
  libzip-dev libpugixml-dev libzxing-dev libpcre2-dev libsodium-dev
  libsimpleini-dev libicu-dev
  # a scanned blank under the preview may be a PDF, whose first page poppler renders
  libpoppler-qt6-dev libpoppler-qt6-3
  # ... and TIFF scans are read through Qt's TIFF plugin, loaded at run time
  qt6-image-formats-plugins
  # the icons are rendered from one SVG
  librsvg2-bin
  # fonts: "Times New Roman" maps to the metric-compatible Liberation Serif
  fonts-liberation2 fontconfig
  # the system's trust store for the update check
  ca-certificates
)

TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev
  # a real display server, rasterisers, QR decoding, other spreadsheet writers, a print spooler
  xvfb xauth x11-utils imagemagick poppler-utils zbar-tools xdotool
  # bench/startup watches the X server for the first mapped window
  libxcb1-dev
  python3 python3-openpyxl libreoffice-calc-nogui
  # the tests make their own certificates
  openssl
  # sanitizer and fuzzing builds (scripts/test.sh --sanitize, scripts/fuzz.sh; its structure-aware
  # harness writes zip packages with zlib)
  clang libclang-rt-14-dev zlib1g-dev
  cups cups-bsd printer-driver-cups-pdf
  # checks of the desktop entry and the software-centre description
  desktop-file-utils appstream
)

PACKAGE_PACKAGES=(
  # cpack computes the package's dependencies with dpkg-shlibdeps, which needs file
  dpkg-dev file
)

wanted=("${PACKAGES[@]}")
for option in "$@"; do
  case "$option" in
    --tests) wanted+=("${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}") ;;
    --package) wanted+=("${PACKAGE_PACKAGES[@]}") ;;
    *) echo "install-deps: unknown option $option (use --tests or --package)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

# sudo drops the environment: the frontend is passed through env.
AS_ROOT=(env DEBIAN_FRONTEND=noninteractive)
[ "$(id -u)" -eq 0 ] || AS_ROOT=(sudo "${AS_ROOT[@]}")
"${AS_ROOT[@]}" apt-get update -qq
"${AS_ROOT[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
