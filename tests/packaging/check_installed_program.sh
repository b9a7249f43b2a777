#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that the installed program finds its
# shared files and that the desktop files are valid and consistent with each other.
# usage: check_installed_program.sh <build dir> <prefix> <application id>
set -euo pipefail
build=$1 prefix=$2 app_id=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# The program looks for its shared files beside itself first, then in <prefix>/share/blankomat.
paths=$(env -u BLANKOMAT_EXE_DIR -u BLANKOMAT_APPDATA "$prefix/bin/blankomat" --paths)
exe_dir=$(sed -n 's/^ExeDir=//p' <<<"$paths")
[ "$exe_dir" = "$prefix/share/blankomat/" ] || fail "installed program's ExeDir is '$exe_dir', expected $prefix/share/blankomat/"
# Everything the build ships beside the executable is found there (layouts, templates).
for shipped in "$build"/*.blm "$build"/*.xltx; do
  [ -f "$exe_dir$(basename "$shipped")" ] || fail "installed program does not find $(basename "$shipped")"
done
[ -f "${exe_dir}default.blm" ] || fail "default.blm not installed"
[ -f "${exe_dir}Шаблон Оценочная ведомость.xltx" ] || fail "grade-sheet template not installed"
version=$("$prefix/bin/blankomat" --version)
grep -q "^Бланкомат [0-9]" <<<"$version" || fail "--version printed '$version'"

share=$prefix/share
for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/blankomat.png
  if [ ! -f "$png" ]; then fail "no ${size}px icon"; continue; fi
  # PNG header: width and height are big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "${size}px icon is $dims"
done
[ -f "$share/icons/hicolor/scalable/apps/blankomat.svg" ] || fail "no scalable icon"

desktop=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry $desktop"
[ -f "$metainfo" ] || fail "no metainfo $metainfo"
grep -q '^Icon=blankomat$' "$desktop" || fail "desktop entry names another icon"

# The .blm file type: the shared-MIME database built from our definition maps *.blm to it.
mime_xml=$share/mime/packages/blankomat.xml
[ -f "$mime_xml" ] || fail "no MIME definition"
if command -v update-mime-database >/dev/null; then
  update-mime-database "$share/mime" >/dev/null
  grep -q ':application/x-blankomat-layout:\*\.blm' "$share/mime/globs2" \
    || fail "*.blm does not map to application/x-blankomat-layout"
fi
# Every type the menu entry offers to open is known: ours, or one of the system's.
mime_types=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d')
for type in $mime_types; do
  [ -f "/usr/share/mime/$type.xml" ] || [ -f "$share/mime/$type.xml" ] || fail "unknown MIME type $type"
done
for type in application/vnd.openxmlformats-officedocument.spreadsheetml.sheet application/vnd.ms-excel \
            application/vnd.oasis.opendocument.spreadsheet application/x-blankomat-layout; do
  grep -qx "$type" <<<"$mime_types" || fail "desktop entry does not open $type"
done

skipped=0
if command -v desktop-file-validate >/dev/null; then
  # A hint (Office and Education are both main categories, on purpose) is no fault.
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
  faults=$(grep -v ': hint: ' <<<"$out" || true)
  [ -z "$faults" ] || fail "desktop-file-validate: $faults"
else
  echo "SKIP: desktop-file-validate missing (desktop-file-utils)"; skipped=1
fi
if command -v appstreamcli >/dev/null; then
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $out"
  ! grep -qE '^[EWI]: ' <<<"$out" || fail "appstreamcli: $out"
else
  echo "SKIP: appstreamcli missing (appstream)"; skipped=1
fi

[ "$failures" -eq 0 ] || exit 1
[ "$skipped" -eq 0 ] || exit 77
echo "installed program and desktop files OK"
