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

source "$root/scripts/web_serve.sh"
work="$(mktemp -d)"
trap 'web_serve_stop; rm -rf "$work"' EXIT

# The desktop's frames: the same road in the headless driver, two starts on one data folder. Both
# sets of frames stay in build/web/check for a look after a failure.
frames="$root/build/web/check"
rm -rf "$frames"
mkdir -p "$frames/desktop" "$frames/browser" "$work/desktop"
for half in first again; do
  (cd "$work/desktop" && "$desktop/src/pictureplay" --headless --seed 1 --data-dir data --cache-dir cache \
    --pictures-dir pictures --script "$root/tests/web/colouring_road_$half.txt")
done
cp "$work"/desktop/*.png "$frames/desktop/"

web_serve "$desktop" "$root/build/web/page" "$work"
PLAYWRIGHT_DIR="$driver" node "$root/tests/web/colouring_road.mjs" "$web_base/play/" "$frames/desktop" "$frames/browser"
