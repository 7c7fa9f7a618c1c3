#!/usr/bin/env bash
# The game server's load program against SQLite, and against PostgreSQL in a throw-away cluster
# when one can be started. Run from the top of the checkout after a build (preset default).
set -euo pipefail
cd "$(dirname "$0")/../.."
program=build/default/bench/server/bench_server_load
source scripts/pg_test_cluster.sh
trap stop_test_postgres EXIT
"$program" "$@"
start_test_postgres
if [ -n "$pg_url" ]; then
  "$program" --database "$pg_url" "$@"
fi
