#!/usr/bin/env bash
# Makes the two Debian packages from the default build: build/default/packages/pictureplay_*.deb
# (the game) and pictureplay-server_*.deb (the game server as a systemd service). Builds what is
# missing first, reusing build/default as the tests left it.
# Usage: scripts/package.sh [--check]
#   --check  also checks them, as CI does: the menu entry (desktop-file-validate), the AppStream
#            data (appstreamcli validate), both packages (lintian: any error fails), and both
#            unpacked into a throw-away root (dpkg -x), from which the headless tour of
#            scripts/tour.txt and the server's health check run.
# Needs the test side of scripts/deps.sh (dpkg-shlibdeps and the checkers).
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
for arg in "$@"; do
  case "$arg" in
    --check) check=true ;;
    *) echo "package: unknown argument '$arg' (--check)" >&2; exit 2 ;;
  esac
done

bash scripts/deps.sh test
build=build/default
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset default >/dev/null
fi
cmake --build "$build" --target pictureplay pictureplay-server pp_assets pp_install_files
rm -rf "$build/packages"
(cd "$build" && cpack -G DEB >/dev/null)
game_deb="$(ls "$build"/packages/pictureplay_*.deb)"
server_deb="$(ls "$build"/packages/pictureplay-server_*.deb)"
echo "package: $game_deb ($(du -k "$game_deb" | cut -f1) KiB)"
echo "package: $server_deb ($(du -k "$server_deb" | cut -f1) KiB)"
$check || exit 0

# --- the checks -------------------------------------------------------------------------------
work="$(mktemp -d "${TMPDIR:-/tmp}/pictureplay-package.XXXXXX")"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
root="$work/root"
dpkg -x "$game_deb" "$root"
dpkg -x "$server_deb" "$root"

app_id=org.example.pictureplay.PicturePlay
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$app_id.metainfo.xml"
for deb in "$game_deb" "$server_deb"; do
  echo "package: lintian $(basename "$deb")"
  lintian --fail-on error --info "$deb"
done

# The game from the unpacked root: it must find its assets there (../share/pictureplay), since
# no build folder lies above the root.
tour="$work/tour"
mkdir -p "$tour"
(cd "$tour" && env -u PICTUREPLAY_ASSETS "$root/usr/bin/pictureplay" --headless --seed 1 --data-dir data \
   --cache-dir cache --pictures-dir pictures --script "$OLDPWD/scripts/tour.txt")
frames=$(find "$tour" -maxdepth 1 -name '*.png' | wc -l)
[ "$frames" -eq 9 ] || { echo "package: the tour left $frames frames, not 9" >&2; exit 1; }
# The save answered yes keeps the colouring as an album thumbnail and puts it in the gallery.
[ -n "$(find "$tour/cache" -name '*Images.png' 2>/dev/null)" ] && [ -n "$(find "$tour/pictures" -type f 2>/dev/null)" ] ||
  { echo "package: the tour's saved colouring is missing from the album or the gallery" >&2; exit 1; }
echo "package: the installed game played the tour (9 frames, the colouring saved)"

# The server from the unpacked root with its packaged configuration; only the address and the
# database move into the throw-away folder, and the content folder into the root.
log="$work/server.log"
"$root/usr/bin/pictureplay-server" --config "$root/etc/pictureplay/server.conf" --listen 127.0.0.1:0 \
  --database "$work/scores.sqlite" --content "$root/usr/share/pictureplay-server/content" >"$log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/.*listening on .*:\([0-9][0-9]*\)$/\1/p' "$log" | head -n 1)"
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || { cat "$log"; echo "package: the installed server did not start" >&2; exit 1; }
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'GET /healthz HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
answer="$(cat <&3)"
exec 3<&-
printf '%s\n' "$answer" | head -n 1 | grep -q '^HTTP/1\.[01] 200' ||
  { printf '%s\n' "$answer"; echo "package: the installed server's health check failed" >&2; exit 1; }
echo "package: the installed server answered its health check on port $port"
