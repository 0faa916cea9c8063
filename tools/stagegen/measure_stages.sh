#!/bin/sh
# How hard each stage is for the autopilot: plays every stage headless with the autopilot and
# a vulnerable ship, and prints one line per stage beside its difficulty bars: the hits the
# ship took (each bullet, ram or rebounded shot once, each frame inside a beam once), the
# ships it lost on the way to the boss and in all, and how the stage ended.
# Usage: measure_stages.sh GAME_BINARY BUILD_DIR [SEED]
set -u
bin=$1
build=$2
seed=${3:-1}
frames=40000
every=150   # often enough to see the game-over screen before the title follows

tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
field() { sed -n "s/^  \"$2\": \(.*\)$/\1/p" "$1" | sed 's/,$//' | head -n 1; }

printf '%-6s %-5s %6s %10s %6s  %s\n' stage bars hits lost-before lost end
for stage in 1 2 3 4 5 6 1b 2b 3b 4b; do
  [ -f "$build/stgdata/stage$stage.std" ] || continue
  n=${stage%b}
  case $stage in
    1) bars=2 ;; 2) bars=3 ;; 3) bars=4 ;; 4) bars=6 ;; 5) bars=8 ;; 6) bars=13 ;;
    1b) bars=8 ;; 2b) bars=9 ;; 3b) bars=10 ;; 4b) bars=12 ;;
  esac
  set --
  f=$every
  while [ $f -le $frames ]; do
    set -- "$@" --state "$f:$tmp/$f.json"
    f=$((f + every))
  done
  "$bin" --headless --mute --stage "$stage" --seed "$seed" --autopilot --frames "$frames" "$@" \
    --mci-log "$tmp/mci.txt" --workdir "$tmp" > "$tmp/log.txt" 2>&1
  # The stage's own commands: from its music to the stage-select music that follows it.
  sed -n "/^open midi\/stage$n.mid/,/^open midi\/sselect.mid/p" "$tmp/mci.txt" > "$tmp/stage.txt"
  hits=$(grep -c 'play wavDam' "$tmp/stage.txt")
  extends=$(grep -c 'play wavExtend' "$tmp/stage.txt")
  end="not over after $frames frames"
  lives=5
  before=-
  f=$every
  while [ $f -le $frames ]; do
    s="$tmp/$f.json"
    [ -f "$s" ] || break
    mark=$(field "$s" stageState | tr -d '[] ' | cut -d, -f"$n")
    lives=$(field "$s" lives)
    if [ "$before" = - ] && [ "$(field "$s" bossTriggerY)" = 0 ] && [ "$(field "$s" scrollY | cut -d. -f1)" -gt 400 ]; then
      before=$((5 - lives))
    fi
    if [ "$mark" != 0 ]; then
      end="cleared by frame $f"
      break
    fi
    if [ "$lives" = 0 ]; then
      end="game over at scroll $(field "$s" scrollY | cut -d. -f1), boss at $(field "$s" bossHp)"
      break
    fi
    f=$((f + every))
  done
  printf '%-6s %-5s %6s %10s %6s  %s\n' "$stage" "$bars" "$hits" "$before" $((5 + extends - lives)) "$end"
  rm -f "$tmp"/*.json
done
