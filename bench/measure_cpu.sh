#!/bin/bash
# Measures what the game costs in a window under Xvfb: the whole process, its main thread,
# its audio thread and the X server, in % of one core, for a few scenes. The music is
# synthesised (SDL's dummy audio driver pulls it at the real rate). Each scene runs RUNS
# times on its own X server; the table gives the median of the runs.
#
#   bench/measure_cpu.sh [-b BUILD_DIR] [-s SECONDS] [-r RUNS] [-w FRAMES] [-p] [SCENE...]
#
# Scenes: title, stage1-1, stage1-2, stage1-3 (stage 1 with the autopilot at scale 1, 2, 3),
# boss6-1 (the stage 6 boss, reached after about four minutes of play), and each of them
# with "-mute" appended (no audio device). Without scenes: all of them. -p runs the scenes
# side by side instead of one after the other (quicker, a little noisier). -w measures only
# after that many frames (by default 180, the stage 6 boss's own for boss6), for instance once
# a song has been rendered into an empty or unwritable cache.
# Needs Xvfb (package xvfb). CPU time is read from /proc/*/schedstat (nanoseconds).
set -euo pipefail
. "$(dirname "$0")/window_run.sh"

build=build
seconds=20
runs=3
parallel=0
warmupFrames=
while getopts "b:s:r:w:ph" opt; do
  case $opt in
    b) build=$OPTARG ;;
    s) seconds=$OPTARG ;;
    r) runs=$OPTARG ;;
    w) warmupFrames=$OPTARG ;;
    p) parallel=1 ;;
    *) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
scenes=("$@")
if [ ${#scenes[@]} -eq 0 ]; then
  scenes=(title stage1-1 stage1-2 stage1-3 boss6-1 title-mute stage1-1-mute stage1-2-mute stage1-3-mute boss6-1-mute)
fi

prepare_run cpu "$build"

# Nanoseconds of CPU of every thread of a process, one "tid comm ns" a line.
thread_times() {
  local pid=$1 t
  for t in /proc/"$pid"/task/*; do
    [ -r "$t/schedstat" ] || continue
    printf '%s %s %s\n' "${t##*/}" "$(tr ' ' '_' < "$t/comm")" "$(cut -d' ' -f1 "$t/schedstat")"
  done 2> /dev/null
}

frames_shown() { { wc -l < "$1"; } 2> /dev/null || echo 0; }

# One run of one scene; prints "process main audio xserver frames" (% of a core, frames a second).
measure() {
  local scene=$1 dir=$2
  local args=(--seed 1) warmup=180 scale=1 base=${scene%-mute}
  [ "$base" != "$scene" ] && args+=(--mute)
  case $base in
    title) ;;
    stage1-[123]) scale=${base#stage1-}; args+=(--stage 1 --autopilot --invulnerable) ;;
    boss6-[123]) scale=${base#boss6-}; args+=(--stage 6 --autopilot --invulnerable); warmup=14100 ;;
    *) echo "measure_cpu: unknown scene '$scene'" >&2; return 1 ;;
  esac
  [ -z "$warmupFrames" ] || warmup=$warmupFrames
  mkdir -p "$dir"
  start_xvfb "$dir" 1280x1300x24 || return 1
  local xpid=$XVFB_PID
  start_game "$dir" "$game" --scale "$scale" "${args[@]}"
  local gpid=$GAME_PID
  until [ "$(frames_shown "$dir/frames")" -ge "$warmup" ]; do
    kill -0 "$gpid" 2> /dev/null || { echo "measure_cpu: the game ended early: $(cat "$dir/game.log")" >&2; return 1; }
    sleep 0.2
  done
  local f0 f1
  f0=$(frames_shown "$dir/frames")
  thread_times "$gpid" > "$dir/game0"
  thread_times "$xpid" > "$dir/x0"
  sleep "$seconds"
  f1=$(frames_shown "$dir/frames")
  thread_times "$gpid" > "$dir/game1"
  thread_times "$xpid" > "$dir/x1"
  # The game first, while its X server still answers, then the server.
  kill "$gpid" 2> /dev/null || true
  n=0
  while kill -0 "$gpid" 2> /dev/null && [ $n -lt 30 ]; do sleep 0.1; n=$((n + 1)); done
  kill -9 "$gpid" 2> /dev/null || true
  kill "$xpid" 2> /dev/null || true
  wait "$gpid" "$xpid" 2> /dev/null || true
  awk -v pid="$gpid" -v s="$seconds" -v frames=$((f1 - f0)) '
    FNR == 1 { file++ }
    file == 1 { g0[$1] = $3 } file == 2 { g1[$1] = $3; comm[$1] = $2 }
    file == 3 { x0 += $3 } file == 4 { x1 += $3 }
    END {
      for (t in g1) {
        d = g1[t] - g0[t]; all += d
        if (t == pid) main += d; else if (comm[t] ~ /^SDLAudio/) audio += d
      }
      k = 1e7 * s  # ns in s seconds, per cent
      printf "%.2f %.2f %.2f %.2f %.1f %.0f\n", all / k, main / k, audio / k, (x1 - x0) / k, frames / s,
             frames ? main / frames / 1000 : 0
    }' "$dir/game0" "$dir/game1" "$dir/x0" "$dir/x1"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for scene in "${scenes[@]}"; do
  for r in $(seq "$runs"); do
    if [ $parallel = 1 ]; then
      (measure "$scene" "$tmp/$scene.$r" > "$tmp/$scene.$r.out") &
    else
      measure "$scene" "$tmp/$scene.$r" > "$tmp/$scene.$r.out"
    fi
  done
done
wait

echo "game: $game, ${seconds} s a run, median of $runs runs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| scene | whole process | main thread | audio thread | X server | frames/s | main µs/frame |"
echo "|---|---|---|---|---|---|---|"
for scene in "${scenes[@]}"; do
  cat "$tmp/$scene".*.out > "$tmp/$scene.all" 2> /dev/null || true
  if [ ! -s "$tmp/$scene.all" ]; then
    echo "| $scene | failed | | | | | |"
    continue
  fi
  row="| $scene"
  for col in 1 2 3 4; do row="$row | $(cut -d' ' -f$col "$tmp/$scene.all" | median) %"; done
  for col in 5 6; do row="$row | $(cut -d' ' -f$col "$tmp/$scene.all" | median)"; done
  echo "$row |"
done
