#!/bin/sh
# Headroom in the mix: the busiest stages, played by the autopilot with the music and every
# effect the play sends, never come above -1 dBFS (32767 x 10^(-1/20) = 29204 in 16 bits).
# Arguments: the soshojin binary, the build folder.
set -u
GAME=$1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() {
  echo "mix_peak: FAIL: $*"
  exit 1
}
command -v python3 >/dev/null || exit 77

STAGES=${MIX_PEAK_STAGES:-3 5 6 4b}
for stage in $STAGES; do
  "$GAME" --headless --stage "$stage" --seed 1 --autopilot --frames 9000 --audio-out "$TMP/$stage.wav" \
    --workdir "$TMP" >"$TMP/out.txt" 2>&1 || fail "stage $stage: the game failed: $(cat "$TMP/out.txt")"
done
python3 - "$TMP" $STAGES <<'PY' || fail "the mix comes above -1 dBFS"
import array, math, sys, wave
tmp, stages = sys.argv[1], sys.argv[2:]
limit = int(32767 * 10 ** (-1 / 20))
bad = []
for stage in stages:
    w = wave.open(f"{tmp}/{stage}.wav")
    samples = array.array("h", w.readframes(w.getnframes()))
    peak = max(max(samples), -min(samples))
    print(f"stage {stage}: peak {peak} ({20 * math.log10(max(peak, 1) / 32767):.2f} dBFS)")
    if peak > limit:
        bad.append(f"stage {stage}: peak {peak} above {limit}")
    if peak < 3277:  # below -20 dBFS: the music or the effects did not play, and nothing was measured
        bad.append(f"stage {stage}: the mix is nearly silent (peak {peak})")
print("\n".join(bad))
sys.exit(1 if bad else 0)
PY
