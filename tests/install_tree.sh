#!/bin/sh
# `cmake --install` into a temporary prefix: the binary, its data, the desktop files, icons and
# the man page land where a desktop looks for them; the installed binary, moved elsewhere with
# its prefix, finds its data, keeps its scores under XDG_DATA_HOME, and says in one line where
# it looked when its data is gone.
# Arguments: the soshojin binary, the build folder.
set -u
GAME=$1
# The installed game runs through the emulator of a cross build (tests/CMakeLists.txt).
RUN=${SOSHOJIN_EMULATOR:-}
BUILD=$(cd "$2" && pwd)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() {
  echo "install_tree: FAIL: $*"
  exit 1
}

cmake --install "$BUILD" --prefix "$TMP/first" >"$TMP/install.log" 2>&1 || fail "install: $(cat "$TMP/install.log")"
# A prefix that moves keeps working: the data is found from the binary's own place.
mv "$TMP/first" "$TMP/p"
P=$TMP/p
for f in bin/soshojin share/soshojin/bmp/chara.bmp share/soshojin/bmp/icon.bmp share/soshojin/wav/shot.wav \
         share/soshojin/midi/stage1.mid share/soshojin/stgdata/stage1.std share/soshojin/demo/title.rpl \
         share/man/man6/soshojin.6; do
  [ -f "$P/$f" ] || fail "$f is not installed"
done
[ -x "$P/bin/soshojin" ] || fail "bin/soshojin is not executable"
ls "$P"/share/applications/*.desktop >/dev/null 2>&1 || fail "no desktop entry in share/applications"
ls "$P"/share/metainfo/*.metainfo.xml >/dev/null 2>&1 || fail "no metainfo in share/metainfo"
[ -z "$(ls "$P/share/soshojin/stgdata" | grep -v '\.std$')" ] || fail "stgdata holds more than the stage files"

# Each icon is a PNG of its size: the signature, then the width and height of its header.
for size in 16 32 48 64 128 256; do
  icon=$P/share/icons/hicolor/${size}x${size}/apps/soshojin.png
  [ -f "$icon" ] || fail "no ${size}px icon"
  header=$(od -An -tx1 -j0 -N24 "$icon" | tr -d ' \n')
  hex=$(printf '%08x' "$size")
  case "$header" in
    89504e470d0a1a0a0000000d49484452$hex$hex) ;;
    *) fail "$icon is not a $size x $size PNG ($header)" ;;
  esac
done

# The man page lists every option --help lists.
$RUN "$P/bin/soshojin" --help >"$TMP/help" || fail "--help failed"
options=$(grep '^  ' "$TMP/help" | grep -oE '(^|[ ,])--[a-z-]+' | tr -d ' ,' | sort -u)
[ -n "$options" ] || fail "--help lists no options"
for option in $options; do
  escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
  grep -q "fB$escaped\\\\fR" "$P/share/man/man6/soshojin.6" || fail "the man page does not list $option"
done
$RUN "$P/bin/soshojin" --version | grep -qE '^soshojin [0-9]+\.[0-9]+' || fail "--version: $($RUN "$P/bin/soshojin" --version)"

# Started from an unrelated folder, the scores go to XDG_DATA_HOME, created when missing.
mkdir "$TMP/elsewhere"
(cd "$TMP/elsewhere" && XDG_DATA_HOME=$TMP/xdg $RUN "$P/bin/soshojin" --headless --mute --frames 30) >"$TMP/run.log" 2>&1 ||
  fail "the installed game did not run: $(cat "$TMP/run.log")"
[ -f "$TMP/xdg/soshojin/hscore.hsc" ] || fail "no hscore.hsc in XDG_DATA_HOME/soshojin: $(cat "$TMP/run.log")"
[ "$(wc -l <"$TMP/xdg/soshojin/hscore.hsc")" -eq 10 ] || fail "hscore.hsc does not hold ten lines"
[ -z "$(ls "$TMP/elsewhere")" ] || fail "the game wrote into the folder it was started from: $(ls "$TMP/elsewhere")"

# Without its data: one line naming where it looked. --datadir points it at a data folder.
mv "$P/share/soshojin" "$TMP/data"
XDG_DATA_HOME=$TMP/xdg $RUN "$P/bin/soshojin" --headless --mute --frames 5 >"$TMP/out" 2>"$TMP/err"
status=$?
[ $status -eq 1 ] || fail "a missing data folder gave status $status"
[ "$(wc -l <"$TMP/err")" -eq 1 ] || fail "not one line: $(cat "$TMP/err")"
grep -qF "$P/share/soshojin" "$TMP/err" && grep -qF -- "--datadir" "$TMP/err" || fail "the message: $(cat "$TMP/err")"
XDG_DATA_HOME=$TMP/xdg $RUN "$P/bin/soshojin" --headless --mute --frames 30 --datadir "$TMP/data" >"$TMP/run.log" 2>&1 ||
  fail "--datadir did not help: $(cat "$TMP/run.log")"
exit 0
