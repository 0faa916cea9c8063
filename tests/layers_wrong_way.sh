#!/usr/bin/env bash
# The layer check finds an include that runs the wrong way: between the game's folders and
# between the platform's parts, and a platform folder missing from its table.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work=$(mktemp -d "${TMPDIR:-/tmp}/layers.XXXXXX")
trap 'rm -rf "$work"' EXIT

status=0
check() {  # NAME FILE LINE: the tree with LINE added to FILE must fail the check
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  cp -r "$here"/{platform,shell,data,enemies,render,frontend,play,dev,app} "$work/tree/"
  mkdir -p "$(dirname "$work/tree/$2")"
  echo "$3" >>"$work/tree/$2"
  if LAYERS_TREE="$work/tree" "$here/tests/layers.sh" >"$work/out" 2>&1; then
    echo "FAIL $1: the check passed"; status=1
  else
    echo "ok $1: $(head -1 "$work/out")"
  fi
}
LAYERS_TREE="$here" "$here/tests/layers.sh" || { echo "FAIL: the tree itself fails the check"; exit 1; }
check "shell uses play" shell/frame.cpp '#include "play/stage_frame.h"'
check "raster uses window" platform/raster/blit.cpp '#include "platform/window/window_keys.h"'
check "audio uses media" platform/audio/mixer.h '#include "platform/media/media_session.h"'
check "core uses files" platform/core/folders.cpp '#include "platform/files/whole_file.h"'
check "unknown part" platform/extra/thing.cpp '#include "platform/platform.h"'
exit $status
