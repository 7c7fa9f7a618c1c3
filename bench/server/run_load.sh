#!/usr/bin/env bash
# The game server under load, side by side in one run with the server it replaced (the
# thread-per-connection build of the commit below, compiled here from git) and with nginx
# serving a small static file, the ceiling on this machine:
#   - the game's request mix at 16, 64 and 256 connections, on SQLite and on PostgreSQL (a
#     throw-away cluster, when one can be started);
#   - a GET of a small picture at the same counts, ours against nginx;
#   - 10,000 idle connections held open while fresh requests are timed.
# Run from the top of the checkout after a build (preset default); needs nginx
# (apt-get install nginx) for the ceiling, and skips it without.
#   bench/server/run_load.sh [SECONDS per run, default 5]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-5}
load=build/default/bench/server/bench_server_load
server=build/default/server/pictureplay-server
content=server/content
# The last commit with the thread-per-connection server.
replaced=e1e86b5

work=$(mktemp -d)
# nginx reads its files as its own unprivileged user.
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${nginx_conf:-}" ] && nginx -c "$nginx_conf" -p "$work/nginx" -s stop 2>/dev/null || true
  stop_test_postgres 2>/dev/null || true
  rm -rf "$work"
}
source scripts/pg_test_cluster.sh
trap cleanup EXIT

# The replaced server, built from its own sources.
mkdir -p "$work/old"
git archive "$replaced" server protocol | tar -x -C "$work/old"
{
  echo '#include "database.h"'
  echo 'namespace server {'
  printf 'const char* const kSchemaSql = R"schema_sql('
  cat "$work/old/server/schema.sql"
  echo ')schema_sql";'
  echo '}'
} > "$work/old/schema.cpp"
g++ -std=c++20 -O2 -DNDEBUG -I"$work/old/server/src" -I"$work/old/protocol" \
  $(pkg-config --cflags libpq cpp-httplib) \
  "$work"/old/server/src/*.cpp "$work"/old/server/src/routes/*.cpp "$work/old/schema.cpp" \
  $(pkg-config --libs libpq cpp-httplib) -lsqlite3 -pthread -o "$work/old-server"

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

# Starts a server and sets $url from its "listening on" line.
start() {
  local log=$1; shift
  "$@" > "$log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    url=$(grep -o 'http://127.0.0.1:[0-9]*' "$log" | head -1 || true)
    [ -n "$url" ] && return 0
    sleep 0.1
  done
  echo "bench: $* did not start:"; cat "$log"; exit 1
}
stop_last() { kill "${pids[-1]}"; wait "${pids[-1]}" 2>/dev/null || true; unset 'pids[-1]'; }

# Our server without the per-address limits: every bench client comes from one address.
ours=(--connections-per-address 20000 --max-connections 20000 --registrations-per-minute 0
      --scores-per-minute 0 --request-log off --header-timeout 3600 --idle-timeout 3600)

stores=("sqlite:$work/new.sqlite")
if start_test_postgres >/dev/null 2>&1 && [ -n "${pg_url:-}" ]; then
  for name in old_db new_db; do
    psql "$(echo "$pg_url" | sed 's|/[a-z_]*?|/postgres?|')" -qc "CREATE DATABASE $name" >/dev/null 2>&1 || true
  done
  stores+=("postgresql:$(echo "$pg_url" | sed 's|/[a-z_]*?|/new_db?|')")
  old_pg=$(echo "$pg_url" | sed 's|/[a-z_]*?|/old_db?|')
fi

echo "== the game's requests (count, registration, then score, list, position, own row) =="
for store in "${stores[@]}"; do
  kind=${store%%:*}
  target=${store#*:}
  old_target=$work/old.sqlite
  [ "$kind" = postgresql ] && old_target=$old_pg
  for clients in 16 64 256; do
    start "$work/old.log" "$work/old-server" --listen 127.0.0.1:0 --database "$old_target" --content "$content"
    "$load" --url "$url" --mix game --clients "$clients" --seconds "$seconds" --label "replaced/$kind" | grep ' all ' || true
    stop_last
    start "$work/new.log" "$server" --listen 127.0.0.1:0 --database "$target" --content "$content" "${ours[@]}"
    "$load" --url "$url" --mix game --clients "$clients" --seconds "$seconds" --label "event-driven/$kind" || true
    stop_last
  done
done

echo "== a small picture by GET, against nginx serving the same file =="
start "$work/new.log" "$server" --listen 127.0.0.1:0 --database "$work/new.sqlite" --content "$content" "${ours[@]}"
if command -v nginx > /dev/null; then
  port=$(free_port)
  mkdir -p "$work/nginx/logs" "$work/nginx/root"
  python3 -c 'import sys, urllib.request; sys.stdout.buffer.write(urllib.request.urlopen(sys.argv[1]).read())' \
    "$url/probe.png" > "$work/nginx/root/probe.png"
  nginx_conf=$work/nginx/nginx.conf
  cat > "$nginx_conf" <<CONF
worker_processes 2;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
events { worker_connections 20000; }
http {
  access_log off;
  keepalive_requests 1000000;
  server { listen 127.0.0.1:$port; root $work/nginx/root; }
}
CONF
  nginx -c "$nginx_conf" -p "$work/nginx"
  sleep 0.3
fi
for clients in 16 64 256; do
  "$load" --url "$url" --mix get --path /probe.png --clients "$clients" --seconds "$seconds" --label event-driven | grep ' all ' || true
  if [ -n "${nginx_conf:-}" ]; then
    "$load" --url "http://127.0.0.1:$port" --mix get --path /probe.png --clients "$clients" --seconds "$seconds" --label nginx | grep ' all ' || true
  fi
done

echo "== 10,000 idle connections held while 16 clients send fresh requests =="
"$load" --url "$url" --mix get --path /probe.png --idle 10000 --clients 16 --seconds "$seconds" --label event-driven | grep ' all ' || true
"$load" --url "$url" --mix game --idle 10000 --clients 16 --seconds "$seconds" --label event-driven | grep ' all ' || true
stop_last
start "$work/old.log" "$work/old-server" --listen 127.0.0.1:0 --database "$work/old.sqlite" --content "$content"
"$load" --url "$url" --mix get --path /probe.png --idle 10000 --clients 16 --seconds "$seconds" --label replaced | grep ' all ' || true
stop_last
