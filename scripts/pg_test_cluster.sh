# A throw-away PostgreSQL cluster for the game server's tests and load program; source this file,
# then call start_test_postgres, and stop_test_postgres on exit. The cluster lives in a fresh
# folder and is reached only through a unix socket in that folder, so nothing else on the
# machine sees it or collides with it. initdb refuses to run as root, so as root the cluster
# belongs to the unprivileged user "nobody". When no cluster can be had it says why and sets
# nothing; callers then run against SQLite only.
#
# On success it exports PICTUREPLAY_TEST_PG_HOST, _PORT and _USER, and sets pg_url to a
# connection string for the database "postgres".

pg_folder=""
pg_url=""
pg_bin=/usr/lib/postgresql/15/bin
pg_as=()

stop_test_postgres() {
  if [ -n "$pg_folder" ]; then
    "${pg_as[@]}" "$pg_bin/pg_ctl" -D "$pg_folder/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$pg_folder"
    pg_folder=""
  fi
}

start_test_postgres() {
  if [ ! -x "$pg_bin/initdb" ]; then
    echo "postgres: PostgreSQL 15 is not installed; the game server runs against SQLite only"
    return 0
  fi
  pg_as=()
  pg_folder="$(mktemp -d)"
  if [ "$(id -u)" -eq 0 ]; then
    if ! id nobody >/dev/null 2>&1 || ! command -v runuser >/dev/null; then
      echo "postgres: running as root without the user 'nobody' or runuser; the game server runs against SQLite only"
      rm -rf "$pg_folder"; pg_folder=""
      return 0
    fi
    chown nobody "$pg_folder"
    pg_as=(runuser -u nobody --)
  fi
  if ! "${pg_as[@]}" "$pg_bin/initdb" -D "$pg_folder/data" -A trust -U pp --no-sync >"$pg_folder/initdb.log" 2>&1 ||
     ! "${pg_as[@]}" "$pg_bin/pg_ctl" -D "$pg_folder/data" -l "$pg_folder/server.log" -w \
         -o "-c listen_addresses= -k $pg_folder -p 5432 -c fsync=off -c max_connections=200" start >/dev/null 2>&1; then
    echo "postgres: could not start a throw-away cluster; the game server runs against SQLite only"
    cat "$pg_folder"/*.log 2>/dev/null | tail -5 || true
    rm -rf "$pg_folder"; pg_folder=""
    return 0
  fi
  export PICTUREPLAY_TEST_PG_HOST="$pg_folder" PICTUREPLAY_TEST_PG_PORT=5432 PICTUREPLAY_TEST_PG_USER=pp
  pg_url="postgresql://pp@/postgres?host=$(printf '%s' "$pg_folder" | sed 's#/#%2F#g')&port=5432"
  echo "postgres: throw-away cluster started in $pg_folder"
}
