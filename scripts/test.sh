#!/usr/bin/env bash
# Builds and runs every test. Installs missing Debian packages first (scripts/deps.sh).
# Usage: scripts/test.sh [PRESET]   PRESET is default (RelWithDebInfo) or asan (sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

bash scripts/deps.sh
echo "test: configuring and building preset '$preset' into build/$preset"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
echo "test: running the tests"
ctest --preset "$preset"
