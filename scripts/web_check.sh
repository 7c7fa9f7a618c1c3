#!/usr/bin/env bash
# The browser build played in headless Chromium (Debian's, driven by Playwright): the colouring
# road of tests/web/, served by the game server under /play/, its screenshots compared with the
# frames the desktop build's headless run makes at the same steps.
#
# Usage: scripts/web_check.sh [DESKTOP_BUILD]   (default: build/default, built beforehand)
#   The browser build goes to build/web (scripts/web.sh); its libraries and the browser driver
#   are kept in the web cache (see scripts/web.sh), so only the first run builds them.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
desktop="${1:-$root/build/default}"
cache_root="${PICTUREPLAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pictureplay-web}"
playwright_version=1.49.1

PICTUREPLAY_DESKTOP_BUILD="$desktop" bash "$root/scripts/web.sh" "$root/build/web"

driver="$cache_root/playwright-core-$playwright_version"
if [ ! -d "$driver/node_modules/playwright-core" ]; then
  mkdir -p "$driver"
  # The driver only: Playwright's own browsers are never downloaded, Debian's chromium is used.
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$driver" --no-audit --no-fund --silent \
    "playwright-core@$playwright_version" >/dev/null
fi

work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The desktop's frames: the same road in the headless driver, two starts on one data folder.
mkdir -p "$work/desktop" "$work/browser"
for half in first again; do
  (cd "$work/desktop" && "$desktop/src/pictureplay" --headless --seed 1 --data-dir data --cache-dir cache \
    --pictures-dir pictures --script "$root/tests/web/colouring_road_$half.txt")
done

"$desktop/server/pictureplay-server" --listen 127.0.0.1:0 --database "$work/server.db" \
  --content "$root/server/content" --web "$root/build/web/page" --request-log off >"$work/server.log" 2>&1 &
server_pid=$!
base=""
for _ in $(seq 100); do
  base="$(sed -n 's/.*listening on \(http:[^ ]*\).*/\1/p' "$work/server.log")"
  [ -n "$base" ] && break
  sleep 0.1
done
[ -n "$base" ] || { cat "$work/server.log" >&2; echo "web check: the server did not start" >&2; exit 1; }

PLAYWRIGHT_DIR="$driver" node "$root/tests/web/colouring_road.mjs" "$base/play/" "$work/desktop" "$work/browser"
