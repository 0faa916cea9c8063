#!/usr/bin/env bash
# Every #include "folder/..." must point at the folder itself or a layer it may use, as the
# top CMakeLists.txt draws them; only platform/ may include SDL, FluidSynth, FreeType or
# fontconfig. The libraries are linked the same way, so a wrong-way call usually fails to link;
# this check also catches a wrong-way include of a header alone.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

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

status=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file line target; do
    case " $folder ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "$file:$line: $folder/ may not include $target/"; status=1 ;;
    esac
  done < <(grep -rnoE '^#include "[a-z_]+/' "$folder" --include='*.cpp' --include='*.h' |
           sed -E 's/#include "([a-z_]+)\//\1/')
  if [ "$folder" != platform ]; then
    if grep -rnE '^#include [<"](SDL|fluidsynth|ft2build|freetype|fontconfig)' "$folder"; then
      echo "only platform/ may include SDL, FluidSynth, FreeType or fontconfig headers"
      status=1
    fi
  fi
done
exit $status
