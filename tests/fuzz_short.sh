#!/usr/bin/env bash
# A short run of every fuzz target of the data file readers (the long run is scripts/fuzz).
# Arguments: the game binary (unused) and the build folder. Exit 77 (skipped) without clang.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec "$here/scripts/fuzz" --seconds 5 --out "$2/fuzz" --data "$2"
