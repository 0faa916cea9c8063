#!/bin/sh
# The balance at its extremes, so that a change of the stages cannot break it unseen: a few
# runs of every stage with the autopilot lapsing as a person does, where stage 1 is always
# cleared and stage 6 never.
# Arguments: the soshojin binary, the build folder.
set -u
GAME=$1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() {
  echo "balance_order: FAIL: $*"
  exit 1
}
command -v python3 >/dev/null || exit 77

"$(dirname "$0")/../scripts/balance" --binary "$GAME" --runs 3 --jobs 4 --json "$TMP/balance.json" \
  >"$TMP/table.txt" 2>&1 || fail "the balance tool failed: $(cat "$TMP/table.txt")"
cat "$TMP/table.txt"
python3 - "$TMP/balance.json" <<'PY' || fail "the clear extremes do not hold"
import json, sys
rows = {r["stage"]: r for r in json.load(open(sys.argv[1]))["stages"]}
assert len(rows) == 10, sorted(rows)
bad = []
if rows["1"]["clearRate"] != 1:
    bad.append("stage 1 is not always cleared")
if rows["6"]["clearRate"] != 0:
    bad.append("stage 6 is cleared")
for r in rows.values():
    if r["unfinished"]:
        bad.append(f"stage {r['stage']}: {r['unfinished']} runs still going at the frame limit")
    if r["lossesByCause"]["unknown"]:
        bad.append(f"stage {r['stage']}: {r['lossesByCause']['unknown']} ships lost to no cause found")
print("\n".join(bad))
sys.exit(1 if bad else 0)
PY
