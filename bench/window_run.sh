# Shared by the measuring scripts (sourced): a virtual display and the game in a window on it.
# Each process started is added to the caller's pids array, which its clean-up stops.

# prepare_run NAME BUILD: the game binary of BUILD in $game, Xvfb checked, a temporary folder
# in $tmp and a clean-up at exit that stops every process in pids and removes the folder.
prepare_run() {
  local name=$1 build=$2
  game=$(cd "$build" && pwd)/soshojin
  [ -x "$game" ] || { echo "measure_$name: no game binary at $game (build it first, or name the build with -b)" >&2; exit 1; }
  command -v Xvfb > /dev/null || { echo "measure_$name: Xvfb is not installed (apt-get install xvfb)" >&2; exit 1; }
  tmp=$(mktemp -d -t "soshojin-$name.XXXXXX")
  pids=()
  trap cleanup_run EXIT
}

cleanup_run() {
  for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$tmp"
}

# start_xvfb DIR GEOMETRY: an X server for one run, its display number in DIR/display and its
# log in DIR/xvfb.log; sets XVFB_PID. Fails if it has not started within 10 s.
start_xvfb() {
  local dir=$1 geometry=$2 n=0
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3> "$dir/display" 2> "$dir/xvfb.log" &
  XVFB_PID=$!
  pids+=("$XVFB_PID")
  until [ -s "$dir/display" ]; do
    sleep 0.1
    n=$((n + 1))
    [ $n -lt 100 ] || { echo "$(basename "$0" .sh): Xvfb did not start (see $dir/xvfb.log)" >&2; return 1; }
  done
}

# start_game DIR GAME ARGS...: the game in DIR (beside links to its sounds and songs) on DIR's
# display, with SDL's dummy audio driver (which still pulls the music at the real rate), its
# frame times in DIR/frames and its output in DIR/game.log; sets GAME_PID.
start_game() {
  local dir=$1 game=$2
  shift 2
  ln -sfn "$(dirname "$game")/wav" "$(dirname "$game")/midi" "$dir/"
  (cd "$dir" && exec env DISPLAY=":$(cat display)" SDL_AUDIODRIVER=dummy "$game" --frame-times "$dir/frames" "$@" \
    > "$dir/game.log" 2>&1) &
  GAME_PID=$!
  pids+=("$GAME_PID")
}
