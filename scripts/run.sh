#!/usr/bin/env bash
# Builds and starts the game. Installs missing Debian packages first (scripts/deps.sh).
# With a display it opens the game's window; without one it runs headless, as --headless does.
# Extra arguments go to the game (for example --scene NAME, --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
echo "run: building (preset default, build/default)"
cmake --preset default >/dev/null
cmake --build --preset default --target pictureplay
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display found, starting headless (stop it with Ctrl-C)"
  args=(--headless "${args[@]}")
fi
exec build/default/src/pictureplay "${args[@]}"
