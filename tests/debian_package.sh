#!/bin/sh
# scripts/package makes soshojin_VERSION_amd64.deb, the game with the binary in /usr/games,
# and soshojin-data_VERSION_all.deb, its data under /usr/share/soshojin. Both pass lintian
# with no error or warning and carry the copyright file and the changelog; the binary has the
# distribution's hardening. Unpacked together, the packaged game plays stage 1 headless from
# another folder exactly as the build's own game does, frame for frame, from the same data.
# The package is built with the tests off and GoogleTest and Google Benchmark treated as
# absent, so this is also the check that the game never needs a test package to build.
# Arguments: the soshojin binary, the build folder. Without the Debian packaging tools and
# checkers only that build is checked, and the test counts as skipped (exit 77).
set -u
GAME=$1
BUILD=$(cd "$2" && pwd)
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() {
  echo "debian_package: FAIL: $*"
  exit 1
}

for tool in dpkg-deb dpkg-shlibdeps cpack lintian hardening-check appstreamcli desktop-file-validate readelf; do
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
game=$TMP/soshojin_${version}_amd64.deb
data=$TMP/soshojin-data_${version}_all.deb
for deb in "$game" "$data"; do
  [ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$TMP")"
done

while read -r deb name want; do
  got=$(dpkg-deb -f "$TMP/$deb" "$name")
  [ "$got" = "$want" ] || fail "$deb: $name: '$got', not '$want'"
done <<EOF
soshojin_${version}_amd64.deb Package soshojin
soshojin_${version}_amd64.deb Version $version
soshojin_${version}_amd64.deb Architecture amd64
soshojin_${version}_amd64.deb Section games
soshojin-data_${version}_all.deb Package soshojin-data
soshojin-data_${version}_all.deb Version $version
soshojin-data_${version}_all.deb Architecture all
soshojin-data_${version}_all.deb Section games
EOF
depends=$(dpkg-deb -f "$game" Depends)
for need in "soshojin-data (= $version)" libsdl2-2.0-0 libfluidsynth3 libfreetype6 libfontconfig1 libpng16-16 libstdc++6 \
            fluid-soundfont-gm fonts-noto-cjk; do
  case ", $depends," in
    *", $need "* | *", $need,"*) ;;
    *) fail "Depends lacks $need: $depends" ;;
  esac
done

# What each package holds: the binary and the desktop's files in one, the data in the other.
dpkg-deb -c "$game" | awk '{print $6}' | grep -v '/$' >"$TMP/game.files"
dpkg-deb -c "$data" | awk '{print $6}' | grep -v '/$' >"$TMP/data.files"
while read -r list f; do
  grep -qxF "$f" "$TMP/$list.files" || fail "the $list package lacks $f"
done <<EOF
game ./usr/games/soshojin
game ./usr/share/man/man6/soshojin.6.gz
game ./usr/share/icons/hicolor/16x16/apps/soshojin.png
game ./usr/share/icons/hicolor/256x256/apps/soshojin.png
game ./usr/share/doc/soshojin/copyright
game ./usr/share/doc/soshojin/changelog.gz
data ./usr/share/soshojin/bmp/chara.bmp
data ./usr/share/soshojin/wav/shot.wav
data ./usr/share/soshojin/midi/stage1.mid
data ./usr/share/soshojin/stgdata/stage1.std
data ./usr/share/soshojin/demo/title.rpl
data ./usr/share/doc/soshojin-data/copyright
data ./usr/share/doc/soshojin-data/changelog.gz
EOF
grep -qE '^\./usr/share/applications/[^/]+\.desktop$' "$TMP/game.files" || fail "the package has no desktop entry"
grep -qE '^\./usr/share/metainfo/[^/]+\.metainfo\.xml$' "$TMP/game.files" || fail "the package has no metainfo"
grep -vq '^\./usr/' "$TMP/game.files" && fail "files outside /usr: $(grep -v '^\./usr/' "$TMP/game.files")"
grep -q '^\./usr/bin/' "$TMP/game.files" && fail "the binary belongs in /usr/games, not /usr/bin"
grep -q '^\./usr/share/soshojin/' "$TMP/game.files" && fail "the game's package holds data: $(grep '^\./usr/share/soshojin/' "$TMP/game.files")"
grep -vqE '^\./usr/share/(soshojin|doc/soshojin-data)/' "$TMP/data.files" &&
  fail "the data package holds more than the data: $(grep -vE '^\./usr/share/(soshojin|doc/soshojin-data)/' "$TMP/data.files")"
# The ports' song renderings and font subsets are made from other works and stay out of these
# packages, as their copyright file says.
grep -qE '^\./usr/share/soshojin/(music|fonts)/' "$TMP/data.files" &&
  fail "the data package holds the ports' files: $(grep -E '^\./usr/share/soshojin/(music|fonts)/' "$TMP/data.files")"

lintian -I -E --pedantic "$game" "$data" >"$TMP/lintian" 2>&1
status=$?
grep -qE '^[EW]: ' "$TMP/lintian" && fail "lintian: $(cat "$TMP/lintian")"
[ $status -eq 0 ] || fail "lintian ended with status $status: $(cat "$TMP/lintian")"

# Both packages unpacked into one tree, as an install lays them out.
dpkg-deb -x "$game" "$TMP/root" && dpkg-deb -x "$data" "$TMP/root" || fail "dpkg-deb -x failed"
R=$TMP/root
hardening-check --nocfprotection "$R/usr/games/soshojin" >"$TMP/hardening" 2>&1 || fail "hardening-check: $(cat "$TMP/hardening")"
readelf -S "$R/usr/games/soshojin" | grep -qF .comment && fail "the binary keeps its .comment section"

# The copyright file is in the machine-readable format, and its MIT text is LICENSE's.
for doc in soshojin soshojin-data; do
  copyright=$R/usr/share/doc/$doc/copyright
  head -n 1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$doc's copyright file is not machine-readable: $(head -n 1 "$copyright")"
  # The text is the paragraph after the last "License: MIT" line.
  awk '/^License: MIT$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' "$copyright" |
    sed 's/^ //; s/^\.$//' >"$TMP/licence"
  tail -n +5 "$SOURCE/LICENSE" | cmp -s - "$TMP/licence" || fail "$doc's copyright file does not hold LICENSE's text"
  gzip -dc "$R/usr/share/doc/$doc/changelog.gz" | head -n 1 | grep -q "^soshojin ($version) " ||
    fail "$doc's changelog does not start at version $version"
done

desktop=$(ls "$R"/usr/share/applications/*.desktop)
metainfo=$(ls "$R"/usr/share/metainfo/*.metainfo.xml)
out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
echo "$out" | grep -qE '^[EW]:' && fail "appstreamcli has remarks: $out"
grep -qF '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo names no MIT licence"
# The screenshot is a file of the repository, a PNG of the size the metainfo gives.
homepage=$(dpkg-deb -f "$game" Homepage)
shot=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*|\1 \2 \3|p' "$metainfo")
set -- $shot
[ $# -eq 3 ] || fail "the metainfo's screenshot: '$shot'"
path=${3#"$homepage/raw/main/"}
[ "$path" != "$3" ] && [ -f "$SOURCE/$path" ] || fail "the screenshot $3 is no file of the repository"
header=$(od -An -tx1 -N24 "$SOURCE/$path" | tr -d ' \n')
[ "$header" = "89504e470d0a1a0a0000000d49484452$(printf '%08x%08x' "$1" "$2")" ] ||
  fail "$path is not a $1 x $2 PNG"

# The hardened build makes the same data as the build's own, byte for byte. (The demo is a
# recording, checked by playing it below.)
(cd "$R/usr/share/soshojin" && find bmp wav midi stgdata -type f) >"$TMP/data.list"
[ -s "$TMP/data.list" ] || fail "the data package holds no data"
while read -r f; do
  cmp -s "$R/usr/share/soshojin/$f" "$BUILD/$f" || fail "the package's $f differs from the build's"
done <"$TMP/data.list"

# The packaged game finds the data package's folder from its own place, and plays as the
# build's game does: the same state, picture and media commands at frame 3000.
run() {  # NAME BINARY [ARGS...]
  name=$1
  shift
  mkdir "$TMP/$name"
  (cd "$TMP/$name" && XDG_DATA_HOME=$TMP/$name/xdg "$@" --headless --mute --seed 1 --stage 1 --autopilot --frames 3000 \
     --state "3000:$TMP/$name.json" --shot "3000:$TMP/$name.png" --mci-log "$TMP/$name.mci") >"$TMP/$name.log" 2>&1 ||
    fail "$name did not play: $(cat "$TMP/$name.log")"
}
run packaged "$R/usr/games/soshojin"
run built "$GAME"
grep -q '"stageIndex": 0,' "$TMP/packaged.json" || fail "not in stage 1 at frame 3000"
# By frame 3000 the autopilot has shot the gate's guard down and the stage scrolls.
grep -qE '"scrollY": [1-9]' "$TMP/packaged.json" || fail "stage 1 never scrolled: $(grep '"scrollY"' "$TMP/packaged.json")"
[ -f "$TMP/packaged/xdg/soshojin/hscore.hsc" ] || fail "no best-score file under XDG_DATA_HOME"
for ext in json png mci; do
  cmp -s "$TMP/packaged.$ext" "$TMP/built.$ext" || fail "the packaged game's $ext at frame 3000 differs from the build's"
done
# The packaged demo plays back as recorded in the packaged game and in the build's.
for binary in "$R/usr/games/soshojin" "$GAME"; do
  mkdir -p "$TMP/replay"
  "$binary" --datadir "$R/usr/share/soshojin" --headless --mute --workdir "$TMP/replay" \
    --replay "$R/usr/share/soshojin/demo/title.rpl" >"$TMP/replay.log" 2>&1 ||
    fail "$binary does not play the packaged demo as recorded: $(cat "$TMP/replay.log")"
done
exit 0
