#!/usr/bin/env bash
# The Windows build's window under wine and a virtual X server: the caption, the 300 x 400
# drawing area at scale 1, the title picture the same as the Linux build draws it, and a
# clean end at the window's close request.
#   tests/windows/window_smoke.sh LINUX_BUILD WINDOWS_BUILD
set -u
NATIVE=$(cd "$1" && pwd)/soshojin
WINDOWS=$(cd "$2" && pwd)/soshojin.exe
RUN=$(cd "$(dirname "$0")/../../scripts" && pwd)/wine-run
NAME=windows_window_smoke
. "$(dirname "$0")/../support/window_test.sh"
skip_without Xvfb xwininfo xdotool import convert compare python3
start_virtual_display
export APPDATA="$TMP/appdata" LOCALAPPDATA="$TMP/localappdata"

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

# The title, once its fade-in is over, is one still picture: the Linux build's headless
# picture of the same screen, pixel for pixel.
"$NATIVE" --headless --mute --frames 400 --shot 399:"$TMP/linux.png" --workdir "$TMP/linux-work" >/dev/null 2>&1 ||
  fail "the Linux build cannot draw the title"
DIFFERENT=
for _ in $(seq 40); do
  import -window "$WINDOW" "$TMP/shot.png" || fail "cannot take a screenshot"
  DIFFERENT=$(compare -metric AE "$TMP/shot.png" "$TMP/linux.png" null: 2>&1)
  [ "$DIFFERENT" = "0" ] && break
  sleep 0.5
done
[ "$DIFFERENT" = "0" ] || fail "the title differs from the Linux build's in $DIFFERENT pixels"

close_window_and_expect_clean_exit
echo "$NAME: ok (caption $CAPTION, drawing area $SIZE, title identical to the Linux build's)"
