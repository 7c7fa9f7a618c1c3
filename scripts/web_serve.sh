# Sourced by the browser build's check and benchmark: starts the game server on a free loopback
# port, serving PAGE_DIR under /play/, and stops it when the calling script ends.
#   web_serve DESKTOP_BUILD PAGE_DIR WORK_DIR   sets web_base (http://127.0.0.1:PORT)

web_server_pid=""
web_serve_stop() {
  if [ -n "$web_server_pid" ]; then
    kill "$web_server_pid" 2>/dev/null || true
    wait "$web_server_pid" 2>/dev/null || true
  fi
  web_server_pid=""
}

web_serve() {
  local desktop="$1" page="$2" work="$3"
  "$desktop/server/pictureplay-server" --listen 127.0.0.1:0 --database "$work/server.db" \
    --content "$(dirname "${BASH_SOURCE[0]}")/../server/content" --web "$page" --request-log off \
    >"$work/server.log" 2>&1 &
  web_server_pid=$!
  web_base=""
  for _ in $(seq 100); do
    web_base="$(sed -n 's/.*listening on \(http:[^ ]*\).*/\1/p' "$work/server.log" 2>/dev/null || true)"
    [ -n "$web_base" ] && return 0
    sleep 0.1
  done
  cat "$work/server.log" >&2
  echo "web: the game server did not start" >&2
  return 1
}
