#!/usr/bin/env bash
# The other way round from scripts/compare-outputs: games recorded by the Windows build play
# back in the Linux build to their end, without a mismatch.
#   tests/windows/replays_back.sh LINUX_BUILD WINDOWS_BUILD
set -euo pipefail
native=$(cd "$1" && pwd)/soshojin
windows=$(cd "$2" && pwd)/soshojin.exe
run_windows() { "$(dirname "$0")/../../scripts/wine-run" "$(dirname "$windows")" "$windows" "$@"; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
# stage, seed, frames
for c in "1 3 3000" "4 8 2400" "6 6 2400"; do
  read -r stage seed frames <<<"$c"
  out=$tmp/$stage-$seed
  mkdir -p "$out/work" "$out/play"
  run_windows --headless --mute --stage "$stage" --seed "$seed" --autopilot --frames "$frames" \
    --workdir "$out/work" --record "$out/game.rpl" >"$out/log" 2>&1
  if ! "$native" --headless --mute --workdir "$out/play" --replay "$out/game.rpl" --frames 20000 >"$out/play.log" 2>&1; then
    echo "replays_back: the Windows replay of stage $stage, seed $seed does not play back: $(tail -1 "$out/play.log")"
    failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ] || exit 1
echo "replays_back: ok (3 Windows replays play back in the Linux build)"
