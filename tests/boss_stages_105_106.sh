#!/bin/sh
# Plays each stage whose boss is pattern 105 or 106 headless (and its special-alert
# variant where one is built), with the autopilot and an invulnerable ship, and checks that the
# boss falls and the stage is tallied and handed over: the stage is marked cleared, the ship is
# not lost and the score holds the boss's points and the tally's bonus for the ships left.
# Arguments: the game binary and the build folder (the stage files are in its stgdata folder).
# Exits 77 (skipped) while no such stage has been built.
set -u
bin=$1
build=$2
frames=80000   # frame steps the autopilot is given to clear one stage
every=100      # the state is written this often; the hand-over is followed by the stage select

tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT

byte() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }
# The value of a top-level field of a state file.
field() { sed -n "s/^  \"$2\": \(.*\)$/\1/p" "$1" | sed 's/,$//' | head -n 1; }

failed=0
ran=0
for stage in 1 2 3 4 5 6 1b 2b 3b 4b; do
  n=${stage%b}
  std="$build/stgdata/stage$stage.std"
  [ -f "$std" ] || continue
  count=$(byte "$std" 0)
  last=$((24 + 10 * (count - 1)))
  pattern=$(byte "$std" $((last + 9)))
  strength=$(byte "$std" $((last + 8)))
  case $pattern in 105 | 106) ;; *) continue ;; esac
  ran=$((ran + 1))

  # One state file per block of frames, each holding the block's last state: with all the
  # ring's stages built, the autopilot can play on through the ending into a new game before
  # the run ends, so the check takes the first block in which the stage is marked cleared.
  block=5000
  set --
  f=$every
  while [ $f -le $frames ]; do
    set -- "$@" --state "$f:$tmp/stage$stage-$(((f + block - 1) / block)).json"
    f=$((f + every))
  done
  "$bin" --headless --stage "$stage" --seed 1 --autopilot --invulnerable --frames "$frames" "$@" \
    --workdir "$tmp" > "$tmp/log$stage.txt" 2>&1
  rc=$?
  # The run may end when the stage that follows has not been built yet; a signal is a crash.
  if [ $rc -ge 128 ]; then
    echo "stage $stage (boss $pattern): the game died with status $rc"
    tail -n 5 "$tmp/log$stage.txt"
    failed=1
    continue
  fi
  state=""
  b=1
  while [ -f "$tmp/stage$stage-$b.json" ]; do
    state="$tmp/stage$stage-$b.json"
    [ "$(field "$state" stageState | tr -d '[] ' | cut -d, -f"$n")" != 0 ] && break
    b=$((b + 1))
  done
  if [ -z "$state" ] || [ ! -f "$state" ]; then
    echo "stage $stage (boss $pattern): no state was written"
    tail -n 5 "$tmp/log$stage.txt"
    failed=1
    continue
  fi
  cleared=$(field "$state" stageState | tr -d '[] ' | cut -d, -f"$n")
  stages=$(field "$state" stagesCleared)
  lives=$(field "$state" lives)
  score=$(field "$state" score)
  if [ "$cleared" = 0 ] || [ "$stages" -lt 1 ] || [ "$lives" = 0 ] || [ "$score" -lt $((strength + 50)) ]; then
    echo "stage $stage (boss $pattern): not cleared within $frames frames" \
      "(stage mark $cleared, stages cleared $stages, lives $lives, score $score," \
      "boss hit points $(field "$state" bossHp))"
    tail -n 5 "$tmp/log$stage.txt"
    failed=1
    continue
  fi
  echo "stage $stage (boss $pattern): boss destroyed, tallied and handed over; score $score"
done

if [ $ran = 0 ]; then
  echo "no stage with boss 105 or 106 has been built"
  exit 77
fi
exit $failed
