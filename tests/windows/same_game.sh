#!/usr/bin/env bash
# The Windows build plays the same game as the Linux build, bit for bit: for a table of
# stages, seeds and frames, both write the game state, the picture, the media-command log,
# the replay and the best scores, and every file must be identical; then every Linux replay
# plays back in the Windows build without a mismatch.
#   tests/windows/same_game.sh LINUX_BUILD WINDOWS_BUILD
set -euo pipefail
native=$(cd "$1" && pwd)/soshojin
windows=$(cd "$2" && pwd)/soshojin.exe
run_windows() { "$(dirname "$0")/../../scripts/wine-run" "$(dirname "$windows")" "$windows" "$@"; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# name  options                                   frames  the frames whose state and picture are written
cases=(
  "stage1-seed1 --stage 1 --seed 1 --autopilot     4000 1000,4000"
  "stage2-seed5 --stage 2 --seed 5 --autopilot     4000 4000"
  "stage3b-seed2 --stage 3b --seed 2 --autopilot   4000 2500,4000"
  "stage4-seed9 --stage 4 --seed 9 --autopilot     4000 4000"
  "stage5-seed3 --stage 5 --seed 3 --autopilot     4000 4000"
  "stage6-seed4 --stage 6 --seed 4 --autopilot     4000 1500,4000"
  "title-seed1 --seed 1                            600  1,599"
  "game-seed7 --seed 7 --autopilot                 24000 12000,24000"
)

failures=0
for line in "${cases[@]}"; do
  read -r name rest <<<"$line"
  words=($rest)
  n=${#words[@]}
  frames=${words[$((n - 2))]}
  at=${words[$((n - 1))]}
  options=("${words[@]:0:$((n - 2))}")
  for side in linux windows; do
    out=$tmp/$side/$name
    mkdir -p "$out/work"
    args=(--headless --mute "${options[@]}" --frames "$frames" --workdir "$out/work" --mci-log "$out/media.log"
      --record "$out/game.rpl")
    for f in ${at//,/ }; do args+=(--state "$f:$out/state-$f.json" --shot "$f:$out/shot-$f.png"); done
    if [ $side = linux ]; then
      "$native" "${args[@]}" >"$out/stdout" 2>"$out/stderr" || echo "$?" >"$out/status"
    else
      run_windows "${args[@]}" >"$out/stdout" 2>"$out/stderr" || echo "$?" >"$out/status"
    fi
  done
  # The replay names the version of its build only; everything else must be the same.
  if ! diff -r "$tmp/linux/$name" "$tmp/windows/$name" >"$tmp/$name.diff"; then
    echo "same_game: $name differs:"
    head -20 "$tmp/$name.diff"
    failures=$((failures + 1))
  fi
done

# Every replay the Linux build recorded plays back in the Windows build, to its end.
for replay in "$tmp"/linux/*/game.rpl; do
  name=$(basename "$(dirname "$replay")")
  mkdir -p "$tmp/playback/$name"
  if ! run_windows --headless --mute --replay "$replay" --workdir "$tmp/playback/$name" \
    >"$tmp/playback/$name.log" 2>&1; then
    echo "same_game: the Linux replay of $name does not play back in the Windows build:"
    tail -5 "$tmp/playback/$name.log"
    failures=$((failures + 1))
  fi
done

[ $failures -eq 0 ] || exit 1
echo "same_game: ok (${#cases[@]} runs identical, their replays play back under Windows)"
