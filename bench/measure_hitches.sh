#!/bin/bash
# Looks for hitches: the intervals between presented frames through the screens a player
# meets, in a window under Xvfb, with SDL's dummy audio driver (the music and its cache run as
# with a device). Two runs, each on its own X server and with an empty song cache of its own:
#
#   demo: the title left alone: the title sequence, the menu, the demo after 30 s idle and
#         the menu again (DEMO_SECONDS);
#   play: the autopilot from the title: menu, stage select, stage 1 (gate, scroll, boss), the
#         tally and on (PLAY_SECONDS).
#
#   bench/measure_hitches.sh [-b BUILD_DIR] [-d DEMO_SECONDS] [-p PLAY_SECONDS] [-r RUNS] [-w]
#
# Prints, for each run, the largest intervals with the screen of the late frame and of the
# one before it (as --frame-times names them), each screen's largest interval and the
# intervals where the screen changes. A frame after a wait for keys (the player's own
# time) counts in none of them; the largest of those is given apart. With -r
# the largest interval of every repetition and their median. -w keeps the cache of the
# first repetition for the next ones (a warm start). The frame period is 17 or 18 ms: two
# periods are 34 to 36 ms. Needs Xvfb (package xvfb).
set -euo pipefail
. "$(dirname "$0")/window_run.sh"

build=build
demoSeconds=75
playSeconds=150
runs=1
warm=0
while getopts "b:d:p:r:wh" opt; do
  case $opt in
    b) build=$OPTARG ;;
    d) demoSeconds=$OPTARG ;;
    p) playSeconds=$OPTARG ;;
    r) runs=$OPTARG ;;
    w) warm=1 ;;
    *) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done

prepare_run hitches "$build"

# run NAME SECONDS CACHE ARGS...: the game for SECONDS; its frame times in $tmp/NAME/frames.
run() {
  local name=$1 seconds=$2 cache=$3
  shift 3
  local dir=$tmp/$name
  mkdir -p "$dir" "$cache"
  pids=()
  trap 'for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done' EXIT TERM
  start_xvfb "$dir" 1280x1024x24
  local xpid=$XVFB_PID
  XDG_CACHE_HOME=$cache start_game "$dir" "$game" --scale 1 --seed 1 "$@"
  local gpid=$GAME_PID
  sleep "$seconds"
  kill "$gpid" 2> /dev/null || true
  wait "$gpid" 2> /dev/null || true
  kill "$xpid" 2> /dev/null || true
  wait "$xpid" 2> /dev/null || true
  [ -s "$dir/frames" ] || { echo "measure_hitches: $name showed no frames: $(cat "$dir/game.log")" >&2; return 1; }
}

# The intervals of a frames file, "interval screen-of-the-late-frame screen-before" a line,
# largest first; the first frame (the start-up) has no interval.
intervals() {
  awk '{ t = $1; $1 = ""; sub(/^ /, ""); k = sub(/ ?key-wait$/, ""); s = $0 == "" ? "-" : $0; gsub(/ /, "/", s)
         if (NR > 1 && !k) printf "%.3f %s %s\n", t - pt, s, ps; pt = t; ps = s }' "$1" | sort -rn
}

report() {
  local name=$1 frames=$tmp/$1/frames
  intervals "$frames" > "$tmp/$name.intervals"
  echo "$name: $(wc -l < "$frames") frames, the first after $(head -1 "$frames" | cut -d' ' -f1) ms"
  echo "  largest intervals (ms, the late frame's screen, the screen before):"
  head -5 "$tmp/$name.intervals" | awk '{ printf "    %8.3f  %s  (after %s)\n", $1, $2, $3 }'
  echo "  largest interval of each screen:"
  awk '!seen[$2]++ { printf "    %-28s %8.3f\n", $2, $1 }' "$tmp/$name.intervals"
  echo "  where the screen changes (the first frame of the new screen, largest first):"
  awk '$2 != $3 && !seen[$3 " " $2]++ { printf "    %8.3f  %s -> %s\n", $1, $3, $2 }' "$tmp/$name.intervals" | head -12
  echo "  the largest interval after a wait for keys: $(grep -c key-wait "$frames") such frames," \
    "$(awk '/key-wait/ { if (NR > 1 && $1 - pt > m) m = $1 - pt } { pt = $1 } END { printf "%.3f ms", m }' "$frames")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "game: $game, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for r in $(seq "$runs"); do
  cache=$tmp/cache.$r
  [ $warm = 1 ] && cache=$tmp/cache.1
  run "demo.$r" "$demoSeconds" "$cache/demo" &
  pids+=($!)
  run "play.$r" "$playSeconds" "$cache/play" --autopilot --invulnerable &
  pids+=($!)
  wait "${pids[@]}"
  pids=()
  echo
  report "demo.$r"
  report "play.$r"
done
if [ "$runs" -gt 1 ]; then
  echo
  for name in demo play; do
    for r in $(seq "$runs"); do head -1 "$tmp/$name.$r.intervals"; done > "$tmp/$name.largest"
    echo "$name: largest interval of each run: $(cut -d' ' -f1 "$tmp/$name.largest" | tr '\n' ' ')-> median" \
      "$(cut -d' ' -f1 "$tmp/$name.largest" | median) ms"
  done
fi
