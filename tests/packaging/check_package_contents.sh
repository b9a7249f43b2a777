#!/usr/bin/env bash
# Checks the Debian package made by scripts/package.sh: its files and computed dependencies.
# usage: check_package_contents.sh <build dir> <version> <application id>
set -euo pipefail
build=$1 version=$2 app_id=$3
deb=$build/blankomat_${version}_amd64.deb
if [ ! -f "$deb" ]; then echo "SKIP: $deb not built (bash scripts/package.sh)"; exit 77; fi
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

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libzip4 libsodium23 fonts-liberation2; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

[ "$failures" -eq 0 ] || exit 1
echo "package $deb OK"
