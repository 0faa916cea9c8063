#!/usr/bin/env bash
# Every C++ file of the tree is as clang-format writes it with the house style (.clang-format).
# Run `clang-format -i FILE` on a file this names.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 77; }
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null ||
        find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
echo "$files" | xargs clang-format --dry-run -Werror
