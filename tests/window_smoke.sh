#!/bin/sh
# Smoke test of the real window under a virtual X server: the client area is exactly
# 300 x 400 at scale 1, the title picture shows with its Japanese title drawn as glyphs (not
# empty boxes), and a close request from outside ends the game with status 0.
# Arguments: the soshojin binary, the build folder. Exit 77 (skipped) without Xvfb.
set -u
GAME=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
NAME=window_smoke
. "$(dirname "$0")/support/window_test.sh"
skip_without Xvfb xwininfo xdotool import convert python3
# With an audio device the game keeps its rendered music in the cache folder: never the real one.
export XDG_CACHE_HOME="$TMP/cache"
start_virtual_display

# The game runs in its own working folder so that its best-score file stays there.
(cd "$TMP" && exec "$GAME" --scale 1 --mute) >"$TMP/game.log" 2>&1 &
GAME_PID=$!

wait_for_window
sleep 1  # let the title screen draw a few frames

SIZE=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$SIZE" = "300x400" ] || fail "the client area is $SIZE, not 300x400"
CAPTION=$(xdotool getwindowname "$WINDOW")
[ "$CAPTION" = "蒼翔陣" ] || fail "the caption is '$CAPTION'"
# The window shows the desktop icon's picture (xprop comes with xwininfo in x11-utils).
if command -v xprop >/dev/null 2>&1; then
  xprop -id "$WINDOW" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "the window has no 64 x 64 icon"
fi

# The title "蒼 翔 陣" is drawn in dark grey (128, 128, 128) near the top. Its three solid
# glyphs cover about 3000 such pixels; three empty boxes (glyphs missing from the font) cover
# about 1400, and a blank picture none. The title sequence may take a few seconds
# to bring the title in, so look again until it is there.
GREY=0
PALE=0
for _ in $(seq 20); do
  import -window "$WINDOW" "$TMP/shot.png" || fail "cannot take a screenshot"
  GREY=$(convert "$TMP/shot.png" -crop 240x80+30+30 +repage txt:- | grep -ci '#808080')
  # The rest of the title picture: the pale striped field fills most of the window.
  PALE=$(convert "$TMP/shot.png" txt:- | grep -ciE '#(DCDCDC|C8C8C8)')
  [ "$GREY" -ge 2400 ] && [ "$PALE" -ge 60000 ] && break
  sleep 0.5
done
[ "$GREY" -ge 2400 ] || fail "the title shows $GREY dark-grey pixels, expected at least 2400"
[ "$PALE" -ge 60000 ] || fail "only $PALE pixels of the striped field are showing"

# Resizing keeps a whole-number scale and the aspect: 700 x 1000 shows the picture twice as
# large, centred, with black bars (50 pixels at the sides, 100 above and below).
xdotool windowmove "$WINDOW" 0 0  # all of it on the 1280 x 1024 screen, for the screenshot
xdotool windowsize "$WINDOW" 700 1000
for _ in $(seq 20); do
  sleep 0.3
  import -window "$WINDOW" "$TMP/big.png" || fail "cannot take a screenshot after resizing"
  BIG=$(convert "$TMP/big.png" -format '%wx%h' info:)
  [ "$BIG" = "700x1000" ] || continue
  BARS=$(convert "$TMP/big.png" -crop 700x100+0+0 +repage txt:- | grep -ci '#000000')
  SIDE=$(convert "$TMP/big.png" -crop 50x800+0+100 +repage txt:- | grep -ci '#000000')
  BIGGREY=$(convert "$TMP/big.png" -crop 480x160+110+160 +repage txt:- | grep -ci '#808080')
  [ "$BARS" -eq 70000 ] && [ "$SIDE" -eq 40000 ] && [ "$BIGGREY" -ge $((4 * 2400)) ] && break
done
[ "$BIG" = "700x1000" ] || fail "the window is $BIG after resizing to 700x1000"
[ "$BARS" -eq 70000 ] || fail "the bar above the picture is not all black ($BARS of 70000 pixels)"
[ "$SIDE" -eq 40000 ] || fail "the bar left of the picture is not all black ($SIDE of 40000 pixels)"
[ "$BIGGREY" -ge $((4 * 2400)) ] || fail "the title is not shown at scale 2 ($BIGGREY dark-grey pixels)"

close_window_and_expect_clean_exit
echo "window_smoke: ok (client area $SIZE, $GREY title pixels)"
