#!/bin/bash
# Measures the frame pacing in a window under Xvfb: runs the game for SECONDS with
# --frame-times and prints the distribution of the intervals between presented frames.
#
#   bench/measure_pacing.sh [-b BUILD_DIR] [-s SECONDS] [-l] title|stage1
#
# title: the title menu (18 ms frames less the adjustment, six = 106 ms); stage1: stage 1 with the
# autopilot (the same periods). -l keeps every core busy meanwhile (one spinning
# process per core, at the game's priority). Needs Xvfb (package xvfb).
set -euo pipefail
. "$(dirname "$0")/window_run.sh"

build=build
seconds=60
load=0
while getopts "b:s:lh" opt; do
  case $opt in
    b) build=$OPTARG ;;
    s) seconds=$OPTARG ;;
    l) load=1 ;;
    *) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
scene=${1:-title}
case $scene in
  title) args=(); period=17.667 ;;  # after its first seconds the title shows the menu, of 18 ms frames
  stage1) args=(--stage 1 --autopilot --invulnerable); period=17.667 ;;
  *) echo "measure_pacing: unknown scene '$scene' (title or stage1)" >&2; exit 2 ;;
esac

prepare_run pacing "$build"

start_xvfb "$tmp" 1280x1024x24
if [ $load = 1 ]; then
  for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    pids+=($!)
  done
fi
start_game "$tmp" "$game" --scale 1 --seed 1 "${args[@]}"
gpid=$GAME_PID
sleep "$seconds"
kill "$gpid"
wait "$gpid" 2> /dev/null || true

# The intervals after the first 10 s (start-up, the title sequence before the menu), sorted.
awk '$1 >= 10000 { if (prev) print $1 - prev; prev = $1 }' "$tmp/frames" | sort -n > "$tmp/intervals"
[ -s "$tmp/intervals" ] || { echo "measure_pacing: no frames were shown: $(cat "$tmp/game.log")" >&2; exit 1; }
awk -v period="$period" -v scene="$scene" -v load="$load" '
  { d[NR] = $1; sum += $1; if ($1 > period + 1 || $1 < period - 1) off++ }
  END {
    n = NR
    printf "%s, %s: %d intervals, mean %.4f ms (design %.3f, %+.4f)\n", scene,
           load ? "every core busy" : "machine as it is", n, sum / n, period, sum / n - period
    printf "  min %.3f  p1 %.3f  p10 %.3f  median %.3f  p90 %.3f  p99 %.3f  p99.9 %.3f  max %.3f ms\n",
           d[1], d[int(n * 0.01) + 1], d[int(n * 0.1) + 1], d[int(n * 0.5) + 1], d[int(n * 0.9) + 1],
           d[int(n * 0.99) + 1], d[int(n * 0.999) + 1], d[n]
    printf "  intervals more than 1 ms from the mean period: %d (%.2f %%)\n", off, 100 * off / n
  }' "$tmp/intervals"
