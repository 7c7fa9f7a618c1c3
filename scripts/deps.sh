#!/usr/bin/env bash
# Installs the Debian packages a command needs, when any is missing.
# Usage: scripts/deps.sh [run|test|web] [--check]
#   run      building and playing the game, and building and running its server
#   test     that, and the tests, the sanitizer and fuzz builds, the benchmarks, the Debian
#            packages and the browser build's check (the default)
#   web      the browser build (scripts/web.sh) and its check in headless Chromium; this (and
#            test) also adds Debian's source entries to apt's list, since its libraries are built
#            from Debian's sources
#   --check  install nothing: list what is missing and exit 1 if anything is
# Uses apt-get as root, sudo apt-get otherwise. Safe to run again: it does nothing when all are there.
set -euo pipefail

RUN_PACKAGES=(
  # compiler and build
  g++ cmake ninja-build pkg-config
  # libraries of the engine
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libspng-dev libturbojpeg0-dev
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libcpp-httplib-dev
  # the game server: the PostgreSQL client library, its HTTP and network library (header-only),
  # and the digest of player secrets
  libpq-dev libboost1.81-dev libssl-dev
  # text, art and sound
  fonts-dejavu-core librsvg2-bin
  # opening links in the desktop's browser
  xdg-utils
)
TEST_PACKAGES=(
  # the database itself, for the game server's PostgreSQL tests
  postgresql
  # the clang sanitizer and fuzz builds (presets ubsan, sanitize and fuzz)
  clang libclang-rt-14-dev libfuzzer-14-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  # the Debian packages (scripts/package.sh): their library dependencies, and the checks of the
  # packages, the menu entry and the AppStream data
  dpkg-dev lintian desktop-file-utils appstream
)
WEB_PACKAGES=(
  # the compiler, the source packages' tools, SQLite's own generator (tclsh) and the browser
  emscripten dpkg-dev tcl cmake ninja-build chromium
)
# The browser driver comes from npm; node's own packages may bring npm already.
command -v npm >/dev/null || WEB_PACKAGES+=(npm)

group=test
check_only=false
for arg in "$@"; do
  case "$arg" in
    run | test | web) group="$arg" ;;
    --check) check_only=true ;;
    *) echo "deps: unknown argument '$arg' (run, test, web, --check)" >&2; exit 2 ;;
  esac
done
case "$group" in
  run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
  test) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}") ;;
  web) PACKAGES=("${WEB_PACKAGES[@]}") ;;
esac

if [ "$group" != run ] && ! grep -rqsE '^(Types: *deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if $check_only; then
    echo "deps: apt has no source entries (deb-src), which the web build needs"
    exit 1
  fi
  # The binary entries, read again as source entries.
  echo "deps: adding Debian's source entries for the web build"
  [ "$(id -u)" -eq 0 ] && SUDO=() || SUDO=(sudo)
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: *deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${SUDO[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | "${SUDO[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  fi
  "${SUDO[@]}" apt-get update -qq
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all ${#PACKAGES[@]} Debian packages for '$group' are installed"
  exit 0
fi
if $check_only; then
  echo "deps: missing for '$group': ${missing[*]}"
  exit 1
fi

echo "deps: installing missing Debian packages for '$group': ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi
"${SUDO[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
