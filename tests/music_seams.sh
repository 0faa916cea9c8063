#!/bin/sh
# No click where the gate music loops: each stage stands in its gate phase (no keys, so the guard
# stands) long enough to loop its gate bars a few times, and at every seek back to the loop's
# start the largest step between two samples of the mix stays within the largest steps of the
# music in the second around it.
# Arguments: the soshojin binary, the build folder.
set -u
GAME=$1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() {
  echo "music_seams: FAIL: $*"
  exit 1
}
command -v python3 >/dev/null || exit 77
run() { # FRAMES WAV [more options]
  frames=$1 wav=$2
  shift 2
  "$GAME" --headless --stage "$stage" --seed 1 --frames "$frames" --audio-out "$wav" --workdir "$TMP" "$@" \
    >"$TMP/out.txt" 2>&1 || fail "stage $stage: the game failed: $(cat "$TMP/out.txt")"
}

for stage in 1 2 3 4 5 6; do
  frames=1500
  [ $stage = 6 ] && frames=3200 # its gate loop is ten bars long
  run $frames "$TMP/$stage.wav" --mci-log "$TMP/$stage.log"
  # The frame of each seek (the media log asks for the music's position once a frame), and
  # where in the mix it falls: the length of the mix of the frames before it.
  seeks=$(awk '/^status BGM position/ { f++ } /^seek BGM to/ { print f }' "$TMP/$stage.log")
  [ "$(echo "$seeks" | wc -w)" -ge 3 ] || fail "stage $stage: fewer than three loops in $frames frames"
  : >"$TMP/$stage.cuts"
  for f in $seeks; do
    run $((f - 1)) "$TMP/cut.wav"
    python3 -c 'import sys, wave; print(wave.open(sys.argv[1]).getnframes())' "$TMP/cut.wav" >>"$TMP/$stage.cuts"
  done
done
python3 - "$TMP" <<'PY' || fail "a loop seam clicks"
import struct, sys, wave
tmp = sys.argv[1]
bad = []
for stage in range(1, 7):
    w = wave.open(f"{tmp}/{stage}.wav")
    rate, n = w.getframerate(), w.getnframes()
    assert w.getnchannels() == 2 and w.getsampwidth() == 2
    data = struct.unpack(f"<{2 * n}h", w.readframes(n))
    def steepest(lo, hi):
        lo, hi = max(lo, 1), min(hi, n)
        return max((abs(data[2 * i + c] - data[2 * (i - 1) + c]) for i in range(lo, hi) for c in (0, 1)), default=0)
    # The seam: from just before the seek to the first downbeat after it (the mixer takes the
    # seek at its next block).
    before, after = rate * 5 // 1000, rate * 25 // 1000
    for cut in (int(c) for c in open(f"{tmp}/{stage}.cuts").read().split()):
        seam = steepest(cut - before, cut + after)
        around = max(steepest(cut - rate // 2, cut - before), steepest(cut + after, cut + rate // 2))
        print(f"stage {stage}, seek at {cut / rate:.3f} s: steepest step {seam} at the seam, {around} around it")
        if seam > around:
            bad.append(f"stage {stage}: the seam at {cut / rate:.3f} s steps {seam}, the music around it at most {around}")
print("\n".join(bad))
sys.exit(1 if bad else 0)
PY
