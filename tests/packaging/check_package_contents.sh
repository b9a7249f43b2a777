#!/usr/bin/env bash
# Checks the Debian package made by scripts/package.sh: its files and computed dependencies.
# usage: check_package_contents.sh <build dir> <version> <application id>
set -euo pipefail
build=$1 version=$2 app_id=$3
deb=$build/blankomat_${version}_amd64.deb
if [ ! -f "$deb" ]; then echo "SKIP: $deb not built (bash scripts/package.sh)"; exit 77; fi
if [ "$build/blankomat" -nt "$deb" ]; then echo "SKIP: $deb is older than the build (bash scripts/package.sh)"; exit 77; fi
command -v dpkg-deb >/dev/null || { echo "SKIP: dpkg-deb missing"; exit 77; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
listing=$(dpkg-deb -c "$deb" | awk '{ $1=$2=$3=$4=$5=""; sub(/^ +/, ""); print }')
expect() { grep -qxF "./usr/$1" <<<"$listing" || fail "package lacks /usr/$1"; }

expect bin/blankomat
expect share/blankomat/default.blm
for shipped in "$build"/*.blm "$build"/*.xltx; do expect "share/blankomat/$(basename "$shipped")"; done
expect "share/blankomat/Шаблон Оценочная ведомость.xltx"
expect "share/applications/$app_id.desktop"
expect "share/metainfo/$app_id.metainfo.xml"
expect share/mime/packages/blankomat.xml
for size in 16 22 24 32 48 64 128 256; do expect "share/icons/hicolor/${size}x${size}/apps/blankomat.png"; done
expect share/icons/hicolor/scalable/apps/blankomat.svg

# Every shared library the packaged program needs comes from a package it depends on.
depends=$(dpkg-deb -f "$deb" Depends)
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
needed=$(objdump -p "$unpacked/usr/bin/blankomat" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$needed" ] || fail "packaged program needs no shared library: not a dynamic executable?"
depends_packages=$(tr ',' '\n' <<<"$depends" | sed 's/([^)]*)//; s/|.*//; s/ //g')
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
for soname in $needed; do
  owner=$( (dpkg-query -S "*/$multiarch/$soname" 2>/dev/null || true) | grep -v '^diversion' | head -1 | cut -d: -f1)
  [ -n "$owner" ] || { fail "no installed package holds $soname"; continue; }
  grep -qxF "$owner" <<<"$depends_packages" || fail "Depends lacks $owner (for $soname): $depends"
done
grep -q "fonts-liberation2" <<<"$depends" || fail "Depends lacks the printing font: $depends"

[ "$failures" -eq 0 ] || exit 1
echo "package $deb OK"
