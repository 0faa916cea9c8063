# Shared by the test scripts that run the game in a real window under a virtual X server.
# Source it after setting NAME (the test's name, for its messages). It makes the scratch
# folder TMP, removed at exit together with the game (GAME_PID, when set) and the X server.

# Exits 77 (skipped) naming the first of the tools that is not installed.
skip_without() {
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$NAME: skipped: '$tool' is not installed"
      exit 77
    fi
  done
}

# One line naming the failure; FAIL_SHOWS_LOG=1 adds the game's log.
fail() {
  echo "$NAME: FAIL: $*"
  [ -n "${FAIL_SHOWS_LOG:-}" ] && [ -f "$TMP/game.log" ] && cat "$TMP/game.log"
  exit 1
}

TMP=$(mktemp -d)
# The player's own settings (a fullscreen or a scale kept from a run) never reach a test, and
# a test's never reach the player.
export XDG_CONFIG_HOME="$TMP/config"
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

# Starts Xvfb on a free display (it writes the one it took when asked with -displayfd) and
# exports DISPLAY. Under the address sanitizer, D-Bus (reached through SDL) keeps one buffer
# to the end: not the game's leak, so it is suppressed.
start_virtual_display() {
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
}

# Waits for the game's window (GAME_PID running) and sets WINDOW to its id.
wait_for_window() {
  WINDOW=
  for _ in $(seq 100); do
    WINDOW=$(xdotool search --classname soshojin 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at start: $(cat "$TMP/game.log")"
    sleep 0.1
  done
  [ -n "$WINDOW" ] || fail "no game window appeared"
}

# Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW), and
# checks that the game then ends with status 0 within five seconds.
close_window_and_expect_clean_exit() {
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
  status=$?
  GAME_PID=
  [ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$TMP/game.log")"
}
