#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, when any is missing.
# Uses apt-get as root, sudo apt-get otherwise. Safe to run again: it does nothing when all are there.
set -euo pipefail

PACKAGES=(
  # compiler and build
  g++ cmake ninja-build pkg-config
  # libraries of the engine
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libspng-dev libturbojpeg0-dev
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libcpp-httplib-dev
  # the game server: PostgreSQL client library, and the database itself for its tests
  libpq-dev postgresql
  # the game server: its HTTP and network library (header-only), and the digest of player secrets
  libboost1.81-dev libssl-dev
  # text, art and sound
  fonts-dejavu-core librsvg2-bin
  # opening links in the desktop's browser
  xdg-utils
  # the clang sanitizer and fuzz builds (presets ubsan and fuzz)
  clang libclang-rt-14-dev libfuzzer-14-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all ${#PACKAGES[@]} Debian packages are installed"
  exit 0
fi

echo "deps: installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi
"${SUDO[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
