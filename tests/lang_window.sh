#!/bin/sh
# The language of a window run follows --lang, then the locale (LC_ALL, LC_MESSAGES, LANG);
# a headless run stays Japanese unless --lang asks otherwise. Each run shows the title menu
# and writes its picture once the wipe has opened; the window's pictures must equal the
# headless Japanese or English one. The window runs use SDL's dummy video driver, so no
# display is needed. Arguments: the soshojin binary, the build folder. Exit 77 (skipped)
# when no window can be opened even so.
set -u
GAME=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
FRAME=200  # the wipe takes 134 frames at 60 per second; then the menu stands still
fail() {
  echo "lang_window: FAIL: $*"
  exit 1
}

# run NAME [VAR=VALUE...] -- [OPTIONS...]: the picture goes to $TMP/NAME.png.
run() {
  name=$1
  shift
  set -- env -u LC_ALL -u LC_MESSAGES -u LANG "$@"
  (cd "$TMP" && "$@" --mute --frames $FRAME --shot "$FRAME:$TMP/$name.png") >"$TMP/$name.log" 2>&1
}

run ja "$GAME" --headless || fail "headless run: $(cat "$TMP/ja.log")"
run en "$GAME" --headless --lang en || fail "headless --lang en: $(cat "$TMP/en.log")"
cmp -s "$TMP/ja.png" "$TMP/en.png" && fail "--lang en shows the same title menu as Japanese"
run headless_en_locale LANG=en_US.UTF-8 "$GAME" --headless || fail "headless run: $(cat "$TMP/headless_en_locale.log")"
cmp -s "$TMP/headless_en_locale.png" "$TMP/ja.png" || fail "a headless run with LANG=en_US.UTF-8 is not Japanese"

export SDL_VIDEODRIVER=dummy
if ! run w_ja LANG=ja_JP.UTF-8 "$GAME" --scale 1; then
  if grep -q 'no display' "$TMP/w_ja.log"; then
    echo "lang_window: skipped: no window even with SDL's dummy driver: $(cat "$TMP/w_ja.log")"
    exit 77
  fi
  fail "window run: $(cat "$TMP/w_ja.log")"
fi

# The other window runs side by side: each takes a few seconds of real time.
run w_lang_en LANG=ja_JP.UTF-8 "$GAME" --scale 1 --lang en &
run w_lang_ja LANG=en_US.UTF-8 "$GAME" --scale 1 --lang ja &
run w_en LANG=en_US.UTF-8 "$GAME" --scale 1 &
run w_lc_all LC_ALL=en_GB.UTF-8 LANG=ja_JP.UTF-8 "$GAME" --scale 1 &
run w_c LANG=C "$GAME" --scale 1 &
wait

check() {
  [ -s "$TMP/$1.png" ] || fail "$1: no picture: $(cat "$TMP/$1.log")"
  cmp -s "$TMP/$1.png" "$TMP/$2.png" || fail "$1: the title menu is not the $2 one ($3)"
}
check w_lang_en en "--lang en with LANG=ja_JP.UTF-8"
check w_lang_ja ja "--lang ja with LANG=en_US.UTF-8"
check w_en en "LANG=en_US.UTF-8"
check w_ja ja "LANG=ja_JP.UTF-8"
check w_lc_all en "LC_ALL=en_GB.UTF-8 over LANG=ja_JP.UTF-8"
check w_c en "LANG=C"
echo "lang_window: ok"
