#!/bin/sh
# scripts/package makes soshojin_VERSION_amd64.deb with the game under /usr and the binary in
# /usr/games; its control fields name the libraries, the soundfont and the font. Unpacked
# with dpkg-deb -x, its binary plays stage 1 headless from another folder.
# The package is built with the tests off and GoogleTest and Google Benchmark treated as
# absent, so this is also the check that the game never needs a test package to build.
# Arguments: the soshojin binary, the build folder. Without the Debian packaging tools only
# that build is checked, and the test counts as skipped (exit 77).
set -u
GAME=$1
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() {
  echo "debian_package: FAIL: $*"
  exit 1
}

for tool in dpkg-deb dpkg-shlibdeps cpack; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    cmake -S "$SOURCE" -B "$TMP/build" -DBUILD_TESTING=OFF -DSOSHOJIN_BUILD_BENCHMARKS=OFF \
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$TMP/configure.log" 2>&1 ||
      fail "configure without the test packages: $(tail -n 20 "$TMP/configure.log")"
    cmake --build "$TMP/build" --target game -j4 >"$TMP/build.log" 2>&1 ||
      fail "build without the test packages: $(tail -n 30 "$TMP/build.log")"
    echo "debian_package: the game builds without the test packages; the package is skipped: '$tool' is not installed"
    exit 77
  fi
done

version=$("$GAME" --version | awk '{print $2}')
"$SOURCE/scripts/package" "$TMP" "$TMP/build" >"$TMP/package.log" 2>&1 || fail "scripts/package: $(tail -n 30 "$TMP/package.log")"
[ ! -e "$TMP/build/tests/soshojin_tests" ] || fail "the package's build built the tests"
deb=$TMP/soshojin_${version}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$TMP")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = soshojin ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
for need in libsdl2-2.0-0 libfluidsynth3 libfreetype6 libfontconfig1 libpng16-16 libstdc++6 fluid-soundfont-gm fonts-noto-cjk; do
  case ", $depends," in
    *", $need "* | *", $need,"*) ;;
    *) fail "Depends lacks $need: $depends" ;;
  esac
done

dpkg-deb -c "$deb" | awk '{print $6}' >"$TMP/files"
for f in ./usr/games/soshojin ./usr/share/soshojin/bmp/chara.bmp ./usr/share/soshojin/wav/shot.wav \
         ./usr/share/soshojin/midi/stage1.mid ./usr/share/soshojin/stgdata/stage1.std ./usr/share/soshojin/demo/title.rpl \
         ./usr/share/man/man6/soshojin.6 \
         ./usr/share/icons/hicolor/16x16/apps/soshojin.png ./usr/share/icons/hicolor/256x256/apps/soshojin.png; do
  grep -qxF "$f" "$TMP/files" || fail "the package lacks $f"
done
grep -qE '^\./usr/share/applications/[^/]+\.desktop$' "$TMP/files" || fail "the package has no desktop entry"
grep -qE '^\./usr/share/metainfo/[^/]+\.metainfo\.xml$' "$TMP/files" || fail "the package has no metainfo"
grep -vq '^\./usr/' "$TMP/files" && fail "files outside /usr: $(grep -v '^\./usr/' "$TMP/files")"
grep -q '^\./usr/bin/' "$TMP/files" && fail "the binary belongs in /usr/games, not /usr/bin"

dpkg-deb -x "$deb" "$TMP/root" || fail "dpkg-deb -x failed"
mkdir "$TMP/elsewhere"
(cd "$TMP/elsewhere" && XDG_DATA_HOME=$TMP/xdg "$TMP/root/usr/games/soshojin" --headless --mute --seed 1 --stage 1 \
   --autopilot --frames 3000 --state "3000:$TMP/state.json" --datadir "$TMP/root/usr/share/soshojin") >"$TMP/run.log" 2>&1 ||
  fail "the unpacked game did not play: $(cat "$TMP/run.log")"
grep -q '"stageIndex": 0,' "$TMP/state.json" || fail "not in stage 1 at frame 3000"
# By frame 3000 the autopilot has shot the gate's guard down and the stage scrolls.
grep -qE '"scrollY": [1-9]' "$TMP/state.json" || fail "stage 1 never scrolled: $(grep '"scrollY"' "$TMP/state.json")"
[ -f "$TMP/xdg/soshojin/hscore.hsc" ] || fail "no best-score file under XDG_DATA_HOME"
exit 0
