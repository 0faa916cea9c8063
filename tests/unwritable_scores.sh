#!/bin/sh
# A working folder that cannot hold the best scores does not stop the game: it says so once,
# in one line, plays a stage with the table in memory and exits 0, writing nothing. Two such
# folders: one that cannot be created (under a regular file), and, for a user other than
# root, a folder of mode 0555.
# Arguments: the soshojin binary, the build folder.
set -u
GAME=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
TMP=$(mktemp -d)
trap 'chmod -R u+w "$TMP"; rm -rf "$TMP"' EXIT
fail() {
  echo "unwritable_scores: FAIL: $*"
  exit 1
}

# Plays stage 1 with the autopilot; the rest of the arguments choose the folder.
play() {
  name=$1
  shift
  mkdir -p "$TMP/$name.cwd"
  (cd "$TMP/$name.cwd" && "$GAME" --headless --mute --seed 1 --stage 1 --autopilot --frames 2000 "$@") \
    >"$TMP/$name.out" 2>"$TMP/$name.err"
  status=$?
  [ $status -eq 0 ] || fail "$name: status $status: $(cat "$TMP/$name.err")"
  [ "$(grep -c 'best scores cannot be kept' "$TMP/$name.err")" -eq 1 ] ||
    fail "$name: not said once: $(cat "$TMP/$name.err")"
  [ "$(wc -l <"$TMP/$name.err")" -eq 1 ] || fail "$name: more than the one line: $(cat "$TMP/$name.err")"
  grep -q 'previous' "$TMP/$name.err" && fail "$name: speaks of a previous file: $(cat "$TMP/$name.err")"
  [ -z "$(ls "$TMP/$name.cwd")" ] || fail "$name: wrote into the folder it was started from"
}

touch "$TMP/a-file"
XDG_DATA_HOME=$TMP/a-file/data play under-a-file
grep -qF "$TMP/a-file/data/soshojin" "$TMP/under-a-file.err" || fail "the line does not name the folder: $(cat "$TMP/under-a-file.err")"

if [ "$(id -u)" -ne 0 ]; then
  mkdir -m 0555 "$TMP/read-only"
  play read-only --workdir "$TMP/read-only"
  [ -z "$(ls "$TMP/read-only")" ] || fail "read-only: a file appeared in the 0555 folder"
else
  echo "unwritable_scores: running as root, which can write a 0555 folder: that case is not run"
fi
exit 0
