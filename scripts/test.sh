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
# A throw-away cluster in a fresh folder, reached only through a unix socket in that folder, so
# nothing else on the machine sees it or collides with it; stopped and removed on exit. initdb
# refuses to run as root, so as root the cluster belongs to the unprivileged user "nobody".
pg_folder=""
stop_test_postgres() {
  if [ -n "$pg_folder" ]; then
    "${pg_as[@]}" "$pg_bin/pg_ctl" -D "$pg_folder/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$pg_folder"
  fi
}
start_test_postgres() {
  pg_bin=/usr/lib/postgresql/15/bin
  if [ ! -x "$pg_bin/initdb" ]; then
    echo "test: PostgreSQL 15 is not installed; the server's tests run against SQLite only"
    return 0
  fi
  pg_as=()
  pg_folder="$(mktemp -d)"
  if [ "$(id -u)" -eq 0 ]; then
    if ! id nobody >/dev/null 2>&1 || ! command -v runuser >/dev/null; then
      echo "test: running as root without the user 'nobody' or runuser; the server's tests run against SQLite only"
      rm -rf "$pg_folder"; pg_folder=""
      return 0
    fi
    chown nobody "$pg_folder"
    pg_as=(runuser -u nobody --)
  fi
  if ! "${pg_as[@]}" "$pg_bin/initdb" -D "$pg_folder/data" -A trust -U pp --no-sync >"$pg_folder/initdb.log" 2>&1 ||
     ! "${pg_as[@]}" "$pg_bin/pg_ctl" -D "$pg_folder/data" -l "$pg_folder/server.log" -w \
         -o "-c listen_addresses= -k $pg_folder -p 5432 -c fsync=off" start >/dev/null 2>&1; then
    echo "test: could not start a PostgreSQL test cluster; the server's tests run against SQLite only"
    cat "$pg_folder"/*.log 2>/dev/null | tail -5 || true
    rm -rf "$pg_folder"; pg_folder=""
    return 0
  fi
  export PICTUREPLAY_TEST_PG_HOST="$pg_folder" PICTUREPLAY_TEST_PG_PORT=5432 PICTUREPLAY_TEST_PG_USER=pp
  echo "test: PostgreSQL test cluster started in $pg_folder"
}
trap stop_test_postgres EXIT
start_test_postgres
# ----------------------------------------------------------------------------------------------

echo "test: running the tests"
ctest --preset "$preset"
