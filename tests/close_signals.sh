#!/bin/sh
# SIGTERM and SIGINT end the game with the same clean exit (status 0) as closing its window,
# also when they arrive during the start-up: headless, and in a real window under a virtual X
# server while SDL starts. Each signal is sent once the game's handler is in place (read from
# /proc), then after a growing delay that sweeps the start-up.
# Arguments: the soshojin binary, the build folder. Exit 77 (skipped) without Xvfb.
set -u
GAME=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
NAME=close_signals
. "$(dirname "$0")/support/window_test.sh"
skip_without Xvfb
start_virtual_display

# True once the process catches SIGTERM (bit 15 of SigCgt).
catching() {
  mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$1/status" 2>/dev/null)
  [ -n "$mask" ] && [ $((0x$mask & 0x4000)) -ne 0 ]
}

runs=0
for mode in headless window; do
  for signal in TERM INT; do
    for delay in 0 0.01 0.02 0.03 0.04 0.08 0.3; do
      if [ $mode = headless ]; then
        (cd "$TMP" && exec "$GAME" --headless --mute) >"$TMP/game.log" 2>&1 &
      else
        (cd "$TMP" && exec "$GAME" --scale 1 --mute) >"$TMP/game.log" 2>&1 &
      fi
      pid=$!
      for _ in $(seq 500); do
        catching $pid && break
        kill -0 $pid 2>/dev/null || break
        sleep 0.01
      done
      catching $pid || fail "$mode: the game never caught SIGTERM: $(cat "$TMP/game.log")"
      sleep "$delay"
      kill -$signal $pid
      status=
      for _ in $(seq 100); do
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
      done
      if kill -0 $pid 2>/dev/null; then
        kill -9 $pid
        fail "$mode: the game did not end after SIG$signal at $delay s"
      fi
      wait $pid
      status=$?
      [ "$status" -eq 0 ] || fail "$mode: SIG$signal after $delay s ended the game with status $status: $(cat "$TMP/game.log")"
      runs=$((runs + 1))
    done
  done
done
echo "close_signals: ok ($runs runs ended with status 0)"
