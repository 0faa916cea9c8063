#!/bin/sh
# Smoke test of the real window under a virtual X server: the client area is exactly
# 300 x 400 at scale 1, the title picture shows with its Japanese title drawn as glyphs (not
# empty boxes), and a close request from outside ends the game with status 0.
# Arguments: the soshojin binary, the build folder. Exit 77 (skipped) without Xvfb.
set -u
GAME=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
for tool in Xvfb xwininfo xdotool import convert python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "window_smoke: skipped: '$tool' is not installed"
    exit 77
  fi
done

TMP=$(mktemp -d)
# With an audio device the game keeps its rendered music in the cache folder: never the real one.
export XDG_CACHE_HOME="$TMP/cache"
XVFB_PID=
GAME_PID=
cleanup() {
  # The game goes before its X server: a client whose server vanishes can hang in Xlib.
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
  echo "window_smoke: FAIL: $*"
  exit 1
}

# A free display number: Xvfb writes the one it took when asked with -displayfd.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$TMP/display" >"$TMP/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do
  [ -s "$TMP/display" ] && break
  sleep 0.1
done
[ -s "$TMP/display" ] || fail "Xvfb did not start: $(cat "$TMP/xvfb.log")"
DISPLAY=:$(cat "$TMP/display")
export DISPLAY

# Under the address sanitizer, D-Bus (reached through SDL) keeps one buffer to the end:
# not the game's leak.
printf 'leak:libdbus-1.so\n' >"$TMP/lsan.supp"
LSAN_OPTIONS="suppressions=$TMP/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS

# The game runs in its own working folder so that its best-score file stays there.
(cd "$TMP" && exec "$GAME" --scale 1 --mute) >"$TMP/game.log" 2>&1 &
GAME_PID=$!

WINDOW=
for _ in $(seq 100); do
  WINDOW=$(xdotool search --classname soshojin 2>/dev/null | head -n 1)
  [ -n "$WINDOW" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at start: $(cat "$TMP/game.log")"
  sleep 0.1
done
[ -n "$WINDOW" ] || fail "no game window appeared"
sleep 1  # let the title screen draw a few frames

SIZE=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$SIZE" = "300x400" ] || fail "the client area is $SIZE, not 300x400"
NAME=$(xdotool getwindowname "$WINDOW")
[ "$NAME" = "蒼翔陣" ] || fail "the caption is '$NAME'"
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

# Ask the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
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
e.xclient.data[1] = 0  # CurrentTime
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
[ "$STATUS" -eq 0 ] || fail "the game ended with status $STATUS: $(cat "$TMP/game.log")"
echo "window_smoke: ok (client area $SIZE, $GREY title pixels)"
