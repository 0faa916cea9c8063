#!/usr/bin/env bash
# Every #include "folder/..." must point at the folder itself or a layer it may use, as the
# top CMakeLists.txt draws them; only platform/ may include SDL, FluidSynth, FreeType or
# fontconfig, and only platform/window/ Xlib. Inside platform/, every part (platform/core/, platform/raster/, ...) includes only
# itself, the parts below it and the contract headers at platform/. The libraries are linked
# the same way, so a wrong-way call usually fails to link; this check also catches a wrong-way
# include of a header alone.
# LAYERS_TREE names another tree to check (tests/layers_wrong_way.sh uses it).
set -euo pipefail
cd "${LAYERS_TREE:-$(dirname "${BASH_SOURCE[0]}")/..}"

declare -A allowed=(
  [platform]=""
  [shell]="platform"
  [data]="shell platform"
  [enemies]="shell platform"
  [render]="shell platform"
  [frontend]="shell platform data render"
  [play]="shell platform data enemies render frontend"
  [dev]="shell platform"
  [app]="shell platform data enemies render frontend play dev"
)
declare -A platform_allowed=(
  [core]=""
  [raster]="core"
  [files]="raster core"
  [text]="raster core"
  [audio]="files raster core"
  [media]="audio files raster core"
  [window]="media audio text files raster core"
  [headless]="media audio files raster core"
  [overlay]="text files raster core"
)

# Lines "file:line:target" for every include of "PREFIX<target>/" under FOLDER.
includes() {
  grep -rnoE "^#include \"$2[a-z_]+/" "$1" --include='*.cpp' --include='*.h' |
    sed -E "s/#include \"$2([a-z_]+)\\//\\1/" || true
}

status=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file line target; do
    case " $folder ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "$file:$line: $folder/ may not include $target/"; status=1 ;;
    esac
  done < <(includes "$folder" "")
  if [ "$folder" != platform ]; then
    if grep -rnE '^#include [<"](SDL|fluidsynth|ft2build|freetype|fontconfig)' "$folder"; then
      echo "only platform/ may include SDL, FluidSynth, FreeType or fontconfig headers"
      status=1
    fi
  fi
done

for part in "${!platform_allowed[@]}"; do
  [ -d "platform/$part" ] || continue
  while IFS=: read -r file line target; do
    case " $part ${platform_allowed[$part]} " in
      *" $target "*) ;;
      *) echo "$file:$line: platform/$part/ may not include platform/$target/"; status=1 ;;
    esac
  done < <(includes "platform/$part" "platform\\/")
done
# Xlib is the window part's alone: its X error handlers.
if grep -rnE '^#include [<"]X11/' . --include='*.cpp' --include='*.h' | grep -v '^\./platform/window/' | grep -v '^\./build'; then
  echo "only platform/window/ may include Xlib headers"
  status=1
fi
# Every part of platform/ is in the table: a new folder must say what it may use.
for dir in platform/*/; do
  part=$(basename "$dir")
  [ -n "${platform_allowed[$part]+set}" ] || { echo "platform/$part/ is not in the table of platform parts"; status=1; }
done
exit $status
