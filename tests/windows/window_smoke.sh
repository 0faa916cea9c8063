#!/usr/bin/env bash
# The Windows build's window under wine and a virtual X server: the caption, the 300 x 400
# drawing area at scale 1, the title with its Japanese glyphs, and a clean end at the window's
# close request.
#   tests/windows/window_smoke.sh LINUX_BUILD WINDOWS_BUILD
set -u
WINDOWS=$(cd "$2" && pwd)/soshojin.exe
RUN=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run
NAME=windows_window_smoke
. "$(dirname "$0")/../support/window_test.sh"
skip_without Xvfb xwininfo xdotool import convert python3
start_virtual_display
export APPDATA="$TMP/appdata" LOCALAPPDATA="$TMP/localappdata"
# Wine's desktop process keeps the display it was started with (none, after headless runs):
# the prefix's processes end first, so that it starts again on this one.
WINEPREFIX=${WINEPREFIX:-${SOSHOJIN_CACHE:-/var/cache/soshojin}/wine-prefix-$(id -u)} /usr/lib/wine/wineserver -k 2>/dev/null

(cd "$TMP" && exec "$RUN" "$(dirname "$WINDOWS")" "$WINDOWS" --scale 1 --mute) >"$TMP/game.log" 2>&1 &
GAME_PID=$!
# Wine makes helper windows of the program's class too: the game's is the one with its caption.
WINDOW=
for _ in $(seq 150); do
  WINDOW=$(xdotool search --onlyvisible --name '^蒼翔陣$' 2>/dev/null | head -n 1)
  [ -n "$WINDOW" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at start: $(cat "$TMP/game.log")"
  sleep 0.1
done
[ -n "$WINDOW" ] || fail "no game window appeared"

SIZE=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$SIZE" = "300x400" ] || fail "the client area is $SIZE, not 300x400"
CAPTION=$(xdotool getwindowname "$WINDOW")
[ "$CAPTION" = "蒼翔陣" ] || fail "the caption is '$CAPTION'"

# The title as the Linux window test sees it: "蒼 翔 陣" drawn in dark grey as solid glyphs (about
# 3000 pixels; empty boxes would give some 1400) over the pale striped field.
GREY=0
PALE=0
for _ in $(seq 40); do
  import -window "$WINDOW" "$TMP/shot.png" || fail "cannot take a screenshot"
  GREY=$(convert "$TMP/shot.png" -crop 240x80+30+30 +repage txt:- | grep -ci '#808080')
  PALE=$(convert "$TMP/shot.png" txt:- | grep -ciE '#(DCDCDC|C8C8C8)')
  [ "$GREY" -ge 2400 ] && [ "$PALE" -ge 60000 ] && break
  sleep 0.5
done
[ "$GREY" -ge 2400 ] || fail "the title shows $GREY dark-grey pixels, expected at least 2400"
[ "$PALE" -ge 60000 ] || fail "only $PALE pixels of the striped field are showing"

close_window_and_expect_clean_exit
echo "$NAME: ok (caption $CAPTION, drawing area $SIZE, $GREY title pixels)"
