#!/usr/bin/env bash
# Builds and runs every test. Installs missing Debian packages first (scripts/deps.sh test).
# Usage: scripts/test.sh [PRESET [CTEST ARGUMENTS...]]
#   PRESET is default (RelWithDebInfo), asan (GCC's address and undefined-behaviour sanitizers),
#   ubsan (clang's undefined-behaviour sanitizer) or sanitize (clang's address and
#   undefined-behaviour sanitizers, as CI runs them). Further arguments go to ctest, for example
#   a lane by label: scripts/test.sh default -L unit, scripts/test.sh sanitize -LE slow.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true

bash scripts/deps.sh test
echo "test: configuring and building preset '$preset' into build/$preset"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"

# --- PostgreSQL for the game server's tests ---------------------------------------------------
# A throw-away cluster (scripts/pg_test_cluster.sh), removed on exit; without one the server's
# PostgreSQL tests say so and are skipped.
source scripts/pg_test_cluster.sh
trap stop_test_postgres EXIT
start_test_postgres
# ----------------------------------------------------------------------------------------------

# Two test processes on a two-core machine, up to four on a larger one (arguments may say -j).
jobs=$(nproc)
jobs=$((jobs < 2 ? 2 : jobs > 4 ? 4 : jobs))
echo "test: running the tests${*:+ (ctest $*)}"
ctest --preset "$preset" -j "$jobs" --no-tests=error "$@"
