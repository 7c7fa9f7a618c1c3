#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly): first the libraries the engine uses, from
# Debian's own source packages, compiled with Debian's emscripten into a cache outside the clone
# (kept per set of versions, so a second run only builds the game); then the game itself.
#
# Usage: scripts/web.sh [BUILD_DIR]        (default: build/web)
#   The page, its script, its wasm and the game's files end up in BUILD_DIR/page/, which
#   `pictureplay-server --web BUILD_DIR/page` serves under /play/.
# Environment:
#   PICTUREPLAY_WEB_CACHE  where the built libraries are kept
#                          (default: ${XDG_CACHE_HOME:-~/.cache}/pictureplay-web)
#   JOBS                   parallel compile jobs (default 4)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/web}"
jobs="${JOBS:-4}"
cache_root="${PICTUREPLAY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pictureplay-web}"

bash "$root/scripts/deps.sh" web

# emscripten's linker needs node's modules (acorn) from Debian's folder.
export NODE_PATH=/usr/share/nodejs
# Configure-time checks run the generated JavaScript under node; node's own fetch confuses
# emscripten's environment detection, so it is switched off there.
emulator="/usr/bin/node;--no-experimental-fetch"

# The source packages, and a revision of the recipe below: a change of either builds anew.
SOURCES=(zlib libspng libjpeg-turbo freetype libsdl2 libsdl2-ttf libsdl2-mixer sqlite3)
recipe=2
key="emcc-$(emcc -dumpversion)-r$recipe"
for s in "${SOURCES[@]}"; do
  v="$(apt-cache showsrc "$s" | sed -n 's/^Version: //p' | sort -V | tail -1)"
  [ -n "$v" ] || { echo "web: no source package '$s' (is there a deb-src entry?)" >&2; exit 1; }
  key="$key-$s=$v"
done
key_hash="$(printf '%s' "$key" | sha256sum | cut -c1-16)"
prefix="$cache_root/$key_hash"

build_libraries() {
  local work="$prefix.work"
  rm -rf "$work" "$prefix"
  mkdir -p "$work/src" "$prefix"
  (cd "$work/src" && apt-get source -qq "${SOURCES[@]}" >"$work/source.log" 2>&1) ||
    { cat "$work/source.log" >&2; exit 1; }
  src() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

  local cm=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)
  one() {  # name, source folder, cmake options...
    local name="$1" dir="$2"
    shift 2
    echo "web: building $name"
    emcmake cmake -S "$dir" -B "$work/build-$name" "${cm[@]}" "$@" >"$work/$name.log" 2>&1 &&
      cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
      cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
      { tail -40 "$work/$name.log" >&2; echo "web: $name failed (log: $work/$name.log)" >&2; exit 1; }
  }

  # Debian's zlib source leaves out the files zlib's CMake wants on Windows; its own script
  # builds the archive alone.
  echo "web: building zlib"
  (cd "$(src zlib)" && emconfigure ./configure --static --prefix="$prefix" >"$work/zlib.log" 2>&1 &&
    emmake make -j "$jobs" install >>"$work/zlib.log" 2>&1) || { tail -40 "$work/zlib.log" >&2; exit 1; }
  # libspng is one C file; its CMake insists on the shared flavour.
  echo "web: building spng"
  emcc -O2 -c "$(src libspng)/spng/spng.c" -o "$work/spng.o" -DSPNG_STATIC -DSPNG_DISABLE_OPT \
    -I"$prefix/include" >"$work/spng.log" 2>&1 || { cat "$work/spng.log" >&2; exit 1; }
  emar rcs "$prefix/lib/libspng.a" "$work/spng.o"
  cp "$(src libspng)/spng/spng.h" "$prefix/include/"
  one jpeg "$(src libjpeg-turbo)" -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=ON \
    -DWITH_JAVA=OFF
  one freetype "$(src freetype)" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
  one sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  one sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
  # The game's sounds are WAVE files; every other format stays out of the download.
  one sdl2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"

  # SQLite's one-file form is made by its own build on the host (it needs tclsh), then compiled
  # for the browser as a single unit.
  echo "web: building sqlite"
  local sq
  sq="$(src sqlite3)"
  (mkdir -p "$work/build-sqlite-host" && cd "$work/build-sqlite-host" &&
    "$sq/configure" --disable-tcl >"$work/sqlite.log" 2>&1 && make -j "$jobs" sqlite3.c >>"$work/sqlite.log" 2>&1) ||
    { tail -40 "$work/sqlite.log" >&2; exit 1; }
  # The browser has no shared memory for a write-ahead log; the store falls back to a rollback journal.
  emcc -O2 -c "$work/build-sqlite-host/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 >>"$work/sqlite.log" 2>&1
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/build-sqlite-host/sqlite3.h" "$work/build-sqlite-host/sqlite3ext.h" "$prefix/include/"

  # The JSON library is headers only; the host's copy is the same for the browser.
  cp -r /usr/include/nlohmann "$prefix/include/"
  printf '%s\n' "$key" >"$prefix/KEY"
  rm -rf "$work"
}

if [ ! -f "$prefix/KEY" ]; then
  start=$(date +%s)
  build_libraries
  echo "web: libraries built in $(($(date +%s) - start)) s into $prefix"
else
  echo "web: libraries from the cache ($prefix)"
fi

# The game's art is rendered by host tools; a desktop build makes it.
desktop="${PICTUREPLAY_DESKTOP_BUILD:-$root/build/default}"
if [ ! -f "$desktop/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$desktop" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$desktop" -j "$jobs" --target pp_assets >/dev/null

emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DPICTUREPLAY_TESTS=OFF -DPICTUREPLAY_BENCH=OFF \
  -DPICTUREPLAY_WEB_LIBS="$prefix" -DPICTUREPLAY_WEB_ASSETS="$desktop/assets" >/dev/null
cmake --build "$build" -j "$jobs" --target pictureplay

page="$build/page"
mkdir -p "$page"
cp "$root/src/engine/web/index.html" "$page/index.html"
for f in pictureplay.js pictureplay.wasm pictureplay.data; do cp "$build/src/$f" "$page/$f"; done
echo "web: the page is in $page ($(du -sh "$page" | cut -f1)); serve it with: pictureplay-server --web $page"
