#!/bin/sh
# The window under a hostile desktop, under a virtual X server with a window manager: two
# presses of F11 a millisecond apart end windowed; a Space typed in one go (its press and
# release in the same poll) on the pause menu's resume line resumes the stage; the game's
# window destroyed by another program ends the game as a close request (status 0, the
# unfinished replay kept); the X server killed in the middle of a stage gives one line naming
# the display, a failure status and the unfinished replay. Each replay plays back headless.
# Arguments: the soshojin binary, the build folder. Exit 77 (skipped) without the tools.
set -u
GAME=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
NAME=hostile_window
FAIL_SHOWS_LOG=1
. "$(dirname "$0")/support/window_test.sh"
skip_without Xvfb xdotool xprop openbox import convert
start_virtual_display
openbox >"$TMP/wm.log" 2>&1 &
WM_PID=$!
trap 'kill $WM_PID 2>/dev/null; cleanup' EXIT
# The game's window must come after the window manager: one that takes over windows already
# shown may leave them unmapped.
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "the window manager did not start: $(cat "$TMP/wm.log")"

# A game started in stage 1, recording into FILE, in its own working folder.
start_game() {
  mkdir -p "$TMP/work"
  "$GAME" --scale 1 --mute --stage 1 --record "$1" --workdir "$TMP/work" >"$TMP/game.log" 2>&1 &
  GAME_PID=$!
  wait_for_window
  xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
}

fullscreen() { xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }

# Whether the field moves: two screenshots a little apart differ while the stage runs and
# are the same while the pause menu holds it (the frame rate in the corner aside).
moving() {
  import -window "$WINDOW" "$TMP/a.png" 2>"$TMP/import.log" && sleep 0.4 && import -window "$WINDOW" "$TMP/b.png" 2>>"$TMP/import.log" ||
    fail "cannot take a screenshot: $(cat "$TMP/import.log")"
  convert "$TMP/a.png" -crop 300x340+0+40 +repage "$TMP/a.ppm" && convert "$TMP/b.png" -crop 300x340+0+40 +repage "$TMP/b.ppm" ||
    fail "cannot crop the screenshots"
  ! cmp -s "$TMP/a.ppm" "$TMP/b.ppm"
}

# Waits for the game to end by itself (within five seconds) and sets STATUS.
wait_for_end() {
  for _ in $(seq 50); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end after $1"
  wait "$GAME_PID"
  STATUS=$?
  GAME_PID=
}

plays_back() {
  [ -s "$1" ] || fail "no unfinished replay was kept after $2: $(ls "$TMP")"
  grep -q '^end .*unfinished' "$1" || grep -q 'unfinished' "$1" || fail "the replay after $2 is not marked unfinished"
  "$GAME" --headless --mute --replay "$1" --workdir "$TMP/work" >"$TMP/play.log" 2>&1 ||
    fail "the replay kept after $2 does not play back: $(cat "$TMP/play.log")"
}

start_game "$TMP/closed.rpl"
sleep 3  # the stage's wipe
moving || fail "the stage does not run"
# Pause, the cursor round to "back to the game", and Space typed in one go, three times over.
for round in 1 2 3; do
  xdotool key space
  sleep 0.5
  moving && fail "round $round: Space did not pause the stage"
  xdotool key Left
  sleep 0.4
  xdotool key space
  sleep 0.5
  moving || fail "round $round: the Space on the resume line did not resume the stage"
done

# Leaving fullscreen may take the focus away for a moment, which pauses the stage: last.
# F11 twice, a millisecond apart: the second press undoes the first.
xdotool key --delay 1 F11 F11
sleep 1
fullscreen && fail "two quick presses of F11 left the window fullscreen"
xdotool key F11
for _ in $(seq 30); do
  fullscreen && break
  sleep 0.1
done
fullscreen || fail "one press of F11 did not make the window fullscreen"
xdotool key --delay 1 F11 F11 F11
sleep 1
fullscreen && fail "three quick presses of F11 from fullscreen left the window fullscreen"


# The window destroyed by another program: the same clean end as the close button.
xdotool windowclose "$WINDOW"
wait_for_end "its window was destroyed"
[ "$STATUS" -eq 0 ] || fail "the destroyed window ended the game with status $STATUS: $(cat "$TMP/game.log")"
plays_back "$TMP/closed.rpl" "the window was destroyed"

# The X server killed in the middle of the stage.
start_game "$TMP/lost.rpl"
sleep 4
DISPLAY_NAME=$DISPLAY
kill "$WM_PID" "$XVFB_PID"
XVFB_PID=
wait_for_end "its X server was killed"
[ "$STATUS" -ne 0 ] || fail "the lost display ended the game with status 0"
[ "$(wc -l <"$TMP/game.log")" -eq 1 ] || fail "the lost display gave more than one line: $(cat "$TMP/game.log")"
grep -q "X display '$DISPLAY_NAME'" "$TMP/game.log" || fail "the line does not name the display $DISPLAY_NAME: $(cat "$TMP/game.log")"
unset DISPLAY
plays_back "$TMP/lost.rpl" "the display was lost"
echo "hostile_window: ok (status $STATUS and one line on a lost display: $(cat "$TMP/game.log"))"
