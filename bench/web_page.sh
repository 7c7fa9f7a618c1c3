#!/usr/bin/env bash
# The browser build's figures (bench/web_page.mjs): page size, time to the first menu frame in
# headless Chromium, and frame times while colouring. Builds the page first (scripts/web.sh),
# serves it with the game server, and reads the browser driver from the web cache, which
# scripts/web_check.sh fills.
#
# Usage: bench/web_page.sh [DESKTOP_BUILD]   (default: build/default)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
desktop="${1:-$root/build/default}"
cache_root="${PICTUREPLAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pictureplay-web}"
driver="$(ls -d "$cache_root"/playwright-core-* 2>/dev/null | tail -1)"
[ -n "$driver" ] || { echo "web bench: no browser driver in $cache_root; run scripts/web_check.sh once" >&2; exit 1; }

PICTUREPLAY_DESKTOP_BUILD="$desktop" bash "$root/scripts/web.sh" "$root/build/web" >/dev/null

source "$root/scripts/web_serve.sh"
work="$(mktemp -d)"
trap 'web_serve_stop; rm -rf "$work"' EXIT
web_serve "$desktop" "$root/build/web/page" "$work"
PLAYWRIGHT_DIR="$driver" node "$root/bench/web_page.mjs" "$root/build/web/page" "$web_base/play/"
