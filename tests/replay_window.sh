#!/bin/sh
# A game played in the real window under a virtual X server, with keys typed by xdotool and
# the frame-rate setting on "30～60FPS可変" so that the frame step follows the real frame
# times; the window is closed in the middle of stage 1. Its replay, kept unfinished in the
# working folder, then plays back headless to the same final state.
# Arguments: the soshojin binary, the build folder. Exit 77 (skipped) without Xvfb or xdotool.
set -u
GAME=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
for tool in Xvfb xdotool python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "replay_window: skipped: '$tool' is not installed"
    exit 77
  fi
done

TMP=$(mktemp -d)
XVFB_PID=
GAME_PID=
cleanup() {
  if [ -n "$GAME_PID" ]; then
    kill "$GAME_PID" 2>/dev/null
    for _ in $(seq 30); do
      kill -0 "$GAME_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$GAME_PID" 2>/dev/null
  fi
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$TMP"
}
trap cleanup EXIT
fail() {
  echo "replay_window: FAIL: $*"
  [ -f "$TMP/game.log" ] && cat "$TMP/game.log"
  exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$TMP/display" >"$TMP/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do
  [ -s "$TMP/display" ] && break
  sleep 0.1
done
[ -s "$TMP/display" ] || fail "Xvfb did not start: $(cat "$TMP/xvfb.log")"
DISPLAY=:$(cat "$TMP/display")
export DISPLAY
printf 'leak:libdbus-1.so\n' >"$TMP/lsan.supp"
LSAN_OPTIONS="suppressions=$TMP/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

mkdir "$TMP/scores"
"$GAME" --scale 1 --mute --workdir "$TMP/scores" >"$TMP/game.log" 2>&1 &
GAME_PID=$!
WINDOW=
for _ in $(seq 100); do
  WINDOW=$(xdotool search --classname soshojin 2>/dev/null | head -n 1)
  [ -n "$WINDOW" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at start"
  sleep 0.1
done
[ -n "$WINDOW" ] || fail "no game window appeared"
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

python3 - "$WINDOW" <<'PY' || fail "cannot send the close request"
import ctypes, ctypes.util, sys
x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
if not d:
    sys.exit(1)
window = int(sys.argv[1])
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = window
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, window, 0, 0, ctypes.byref(e))
x.XFlush(d)
x.XCloseDisplay(d)
PY
for _ in $(seq 50); do
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end after the close request"
wait "$GAME_PID"
STATUS=$?
GAME_PID=
[ "$STATUS" -eq 0 ] || fail "the game ended with status $STATUS"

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
