#!/bin/sh
# The desktop entry and the AppStream metainfo pass the checkers Debian has for them.
# Arguments: the soshojin binary, the build folder. Exit 77 (skipped) when neither
# desktop-file-validate nor appstreamcli is installed.
set -u
BUILD=$2
status=0
ran=0
fail() {
  echo "desktop_files: FAIL: $*"
  status=1
}

desktop=$(ls "$BUILD"/desktop/*.desktop 2>/dev/null | head -n 1)
metainfo=$(ls "$BUILD"/desktop/*.metainfo.xml 2>/dev/null | head -n 1)
[ -n "$desktop" ] || fail "no desktop entry in $BUILD/desktop"
[ -n "$metainfo" ] || fail "no metainfo in $BUILD/desktop"
[ $status -eq 0 ] || exit 1

for line in 'Categories=Game;ArcadeGame;' 'Name[ja]=蒼翔陣' 'Exec=soshojin' 'Icon=soshojin'; do
  grep -qxF "$line" "$desktop" || fail "$desktop has no line '$line'"
done
grep -q '^Name=[A-Za-z]' "$desktop" || fail "$desktop has no English name"
grep -q '^Comment=' "$desktop" && grep -q '^Comment\[ja\]=' "$desktop" || fail "$desktop lacks a comment in English or Japanese"
# The metainfo names the installed desktop entry.
grep -qF "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
  fail "$metainfo does not launch $(basename "$desktop")"

if command -v desktop-file-validate >/dev/null 2>&1; then
  ran=1
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
else
  echo "desktop_files: desktop-file-validate is not installed; not run"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  ran=1
  out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
  echo "$out" | grep -q '^[EWIP]:' && fail "appstreamcli has remarks: $out"
else
  echo "desktop_files: appstreamcli is not installed; not run"
fi
[ $status -eq 0 ] || exit 1
[ $ran -eq 1 ] || { echo "desktop_files: skipped: neither validator is installed"; exit 77; }
exit 0
