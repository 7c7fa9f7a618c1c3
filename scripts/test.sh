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

# --- PostgreSQL for the game server's tests ---------------------------------------------------
# A throw-away cluster (scripts/pg_test_cluster.sh), removed on exit; without one the server's
# PostgreSQL tests say so and are skipped.
source scripts/pg_test_cluster.sh
trap stop_test_postgres EXIT
start_test_postgres
# ----------------------------------------------------------------------------------------------

echo "test: running the tests"
ctest --preset "$preset"
