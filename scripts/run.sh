#!/usr/bin/env bash
# Builds and starts the game. Installs the missing Debian packages it needs first
# (scripts/deps.sh run: not the test tools).
# With a display it opens the game's window. Without one it plays a short scripted tour headless
# and leaves its frames as PNGs in a new folder it names (a --script of your own runs instead).
# Extra arguments go to the game (for example --scene NAME, --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh run
echo "run: building (preset default, build/default)"
# The tests and benchmarks are configured only where their libraries are installed (the test
# command installs them); the preset turns them back on.
with_tests=OFF
if bash scripts/deps.sh test --check >/dev/null; then
  with_tests=ON
fi
cmake --preset default -DPICTUREPLAY_TESTS="$with_tests" -DPICTUREPLAY_BENCH="$with_tests" >/dev/null
cmake --build --preset default --target pictureplay pictureplay-server
args=("$@")

# --- the tour without a display ---------------------------------------------------------------
# The tour of scripts/tour.txt, run in a fresh folder: its screenshots, settings, album
# thumbnails and gallery all stay in there, away from the user's own. It needs no game server.
play_tour() {
  local root out
  root="$(pwd)"
  out="$(mktemp -d "${TMPDIR:-/tmp}/pictureplay-tour.XXXXXX")"
  echo "run: no display found; playing a short tour headless, its frames go to $out"
  (cd "$out" && "$root/build/default/src/pictureplay" --headless --data-dir data --cache-dir cache \
      --pictures-dir pictures "$@" --script "$root/scripts/tour.txt")
  echo "run: tour done, $(find "$out" -maxdepth 1 -name '*.png' | wc -l) frames in $out"
}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  own_script=false
  for a in "${args[@]}"; do
    if [ "$a" = "--script" ]; then own_script=true; fi
  done
  if ! $own_script; then
    play_tour "${args[@]}"
    exit 0
  fi
  echo "run: no display found, running the script headless"
  args=(--headless "${args[@]}")
fi
# ----------------------------------------------------------------------------------------------

# --- the local game server -------------------------------------------------------------------
# The scoreboard and the other-apps list come from a game server. When the configuration's
# server address is a loopback one, a server is started on that port for this run, keeping its
# scores in the game's data folder, and stopped when the game ends.
server_pid=""
stop_local_server() {
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}
start_local_server() {
  local config=config/pictureplay.conf data_dir=""
  local i
  for ((i = 0; i < ${#args[@]}; i++)); do
    case "${args[$i]}" in
      --config) config="${args[$((i + 1))]:-$config}" ;;
      --data-dir) data_dir="${args[$((i + 1))]:-}" ;;
    esac
  done
  if [ -z "$data_dir" ]; then
    local base="${XDG_DATA_HOME:-}"
    [ "${base:0:1}" = "/" ] || base="$HOME/.local/share"
    data_dir="$base/PicturePlay"
  fi
  local address port
  address="$(sed -n 's/^[[:space:]]*gameServerBase[[:space:]]*=[[:space:]]*\(.*[^[:space:]]\)[[:space:]]*$/\1/p' "$config" 2>/dev/null | head -n 1)"
  port="$(printf '%s' "$address" | sed -n 's#^http://\(127\.0\.0\.1\|localhost\):\([0-9]\{1,5\}\)/\{0,1\}$#\2#p')"
  if [ -z "$port" ]; then
    echo "run: the game server address '${address:-none}' is not a loopback one; no local server started"
    return 0
  fi
  mkdir -p "$data_dir"
  # The browser build's page, once scripts/web.sh has made it, is served too.
  local web=()
  [ -f build/web/page/index.html ] && web=(--web build/web/page)
  build/default/server/pictureplay-server --listen "127.0.0.1:$port" --database "$data_dir/scores.sqlite" \
    --content server/content "${web[@]}" >"$data_dir/server.log" 2>&1 &
  server_pid=$!
  # Ready once it says so; a server that cannot start says why and the game runs without it.
  for _ in $(seq 50); do
    grep -q "listening on" "$data_dir/server.log" 2>/dev/null && break
    if ! kill -0 "$server_pid" 2>/dev/null; then
      echo "run: the local game server did not start: $(tail -n 1 "$data_dir/server.log")"
      server_pid=""
      return 0
    fi
    sleep 0.1
  done
  echo "run: local game server on http://127.0.0.1:$port (log: $data_dir/server.log)"
  [ ${#web[@]} -eq 0 ] || echo "run: the game in a browser: open http://127.0.0.1:$port/play/"
}
trap stop_local_server EXIT
trap 'exit 130' INT TERM
start_local_server
# ----------------------------------------------------------------------------------------------

status=0
build/default/src/pictureplay "${args[@]}" || status=$?
exit "$status"
