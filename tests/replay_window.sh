#!/bin/sh
# A game played in the real window under a virtual X server, with keys typed by xdotool and
# the frame-rate setting on "30～60FPS可変" so that the frame step follows the real frame
# times; the window is closed in the middle of stage 1. Its replay, kept unfinished in the
# working folder, then plays back headless to the same final state.
# Arguments: the soshojin binary, the build folder. Exit 77 (skipped) without Xvfb or xdotool.
set -u
GAME=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
NAME=replay_window
FAIL_SHOWS_LOG=1
. "$(dirname "$0")/support/window_test.sh"
skip_without Xvfb xdotool python3
start_virtual_display

mkdir "$TMP/scores"
"$GAME" --scale 1 --mute --workdir "$TMP/scores" >"$TMP/game.log" 2>&1 &
GAME_PID=$!
wait_for_window
xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true

tap() {  # a key held for a few frames, then a pause longer than the menu's key delay
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
  sleep 0.6
}

sleep 3  # the title's wipe
# Settings, the frame rate once round to the variable one, back, and start.
tap Right
tap space
tap space
tap Left
tap space
tap space
sleep 3  # the stage-select introduction
tap space
sleep 4  # the stage's wipe
# Fire while sweeping, with a pause in the middle.
xdotool keydown x
for side in Left Right Left Right; do
  xdotool keydown "$side"
  sleep 1
  xdotool keyup "$side"
done
xdotool keyup x
tap space
tap Left
tap space
xdotool keydown x
sleep 2
xdotool keyup x

close_window_and_expect_clean_exit

REPLAY=$(ls "$TMP/scores/replays/"*-unfinished.rpl 2>/dev/null | head -n 1)
[ -n "$REPLAY" ] || fail "no unfinished replay was kept: $(ls -R "$TMP/scores")"
grep -q '^settings 1 ' "$REPLAY" || fail "the replay was not made in the variable frame rate: $(grep settings "$REPLAY")"
grep -q '^start title' "$REPLAY" || fail "the replay does not begin at the title's new game"
# The frame step varied (a line of steps turning over, or lines of each), and shots were fired.
python3 - "$REPLAY" <<'PY' || fail "the replay shows no varying frame step or no shot: $(cat "$REPLAY")"
import sys
lines = open(sys.argv[1]).read().split("frames\n", 1)[1].splitlines()[:-1]
steps = {w[2] for w in (l.split() for l in lines) if len(w) > 2 and "=" not in w[2]}
fired = any(int(l.split()[1], 16) & 0x10 for l in lines)
sys.exit(0 if fired and (steps & {"12", "21"} or {"1", "2"} <= steps) else 1)
PY

"$GAME" --headless --mute --replay "$REPLAY" --workdir "$TMP/scores" >"$TMP/play.log" 2>&1
PLAYED=$?
[ "$PLAYED" -eq 0 ] || fail "the headless playback ended with status $PLAYED: $(cat "$TMP/play.log")"
[ -n "${KEEP_REPLAY:-}" ] && cp "$REPLAY" "$KEEP_REPLAY"
echo "replay_window: ok ($(tail -n 1 "$REPLAY"))"
