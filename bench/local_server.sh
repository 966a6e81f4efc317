# Sourced by the benchmarks: a local quillmate-server on its own cluster in a throw-away folder.
# Needs $server and $schema; `start_local_server NAME PG_PORT [SERVER ARGS...]` sets $dir and $port and stops it all on exit;
# `restart_local_server` starts it again on the same folder.

start_local_server() {
  # PostgreSQL runs as the "postgres" user when we are root: it must be able to reach the folder.
  dir=$(mktemp -d "/tmp/qm-$1-XXXXXX")
  chmod 0755 "$dir"
  trap stop_local_server EXIT
  pg_port_used=$2
  shift 2
  server_args=("$@")
  run_local_server
}

# The same server again on the same folder, after a clean shutdown.
restart_local_server() {
  echo shutdown >&"${SERVER[1]}"
  wait "$SERVER_PID" || true
  run_local_server
}

run_local_server() {
  coproc SERVER { exec "$server" local --schema "$schema" --data-dir "$dir/data" --api-port 0 --pg-port "$pg_port_used" "${server_args[@]}"; }
  port=
  while read -r -t 180 word value <&"${SERVER[0]}"; do
    case $word in
      QUILLMATE_PHASE) echo "server: $value" ;;
      QUILLMATE_READY) port=$value; break ;;
    esac
  done
  [ -n "$port" ] || { echo "the server did not become ready" >&2; exit 1; }
}

stop_local_server() {
  if [ -n "${SERVER_PID:-}" ] && kill -0 "$SERVER_PID" 2>/dev/null; then
    echo shutdown >&"${SERVER[1]}"
    wait "$SERVER_PID" || true
  fi
  rm -rf "$dir"
}

# `bench_server BUILD`: the server and schema of BUILD, built beforehand; sets $server and $schema.
bench_server() {
  server="$1/server/quillmate-server"
  schema="$1/server/schema-full.sql"
  [ -x "$server" ] && [ -f "$schema" ] || { echo "build quillmate-server and schema_full in $1 first" >&2; exit 1; }
}

# `psql_db ARGS...`: psql on the running server's own database.
psql_db() {
  PGPASSWORD=$(cat "$dir/data/quillmate-password") psql -q -v ON_ERROR_STOP=1 \
    "host=127.0.0.1 port=$(sed -n 4p "$dir/data/postmaster.pid") dbname=quillmate user=quillmate" "$@"
}

# `bench_collection NAME`: signs up a bench account on the running server and makes a collection;
# sets $api, $token and $collection.
bench_collection() {
  api="http://127.0.0.1:$port/api"
  curl -sf -o /dev/null -X POST -H 'Content-Type: application/json' "$api/auth/register" \
    -d '{"name":"Bench","email":"bench@example.com","password":"bench-pass","website":"","lang":"en"}'
  token=$(curl -sf -X POST -H 'Content-Type: application/json' "$api/auth/login" -d '{"login":"bench@example.com","password":"bench-pass"}' |
    sed -n 's/.*"token":"\([^"]*\)".*/\1/p')
  collection=$(curl -sf -X POST -H 'Content-Type: application/json' "$api/collections" -H "Authorization: Bearer $token" -d "{\"name\":\"$1\"}" |
    sed -n 's/.*"id":"\([0-9]*\)".*/\1/p')
}

# `new_collection JSON`: makes a collection from the body given; prints its id.
new_collection() {
  curl -sf -X POST -H 'Content-Type: application/json' "$api/collections" -H "Authorization: Bearer $token" -d "$1" |
    sed -n 's/.*"id":"\([0-9]*\)".*/\1/p'
}

# `bench_games BUILD GAMES`: the server from BUILD, and a generated file of GAMES games in bench/data
# (written once); sets $server, $schema, $file and $file_bytes.
bench_games() {
  server="$1/server/quillmate-server"
  schema="$1/server/schema-full.sql"
  [ -x "$server" ] && [ -f "$schema" ] && [ -x "$1/bench/pgn_generate" ] ||
    { echo "build quillmate-server, schema_full and pgn_generate in $1 first" >&2; exit 1; }
  file="bench/data/games-$2.pgn"
  mkdir -p bench/data
  [ -f "$file" ] || { echo "writing $file..."; "$1/bench/pgn_generate" "$2" > "$file"; }
  file_bytes=$(stat -c %s "$file")
}

# `field NAME JSON`: a top-level field's value, quotes removed.
field() { sed -n "s/.*\"$1\":\\([^,}]*\\).*/\\1/p" <<< "$2" | tr -d '"'; }

# `wait_for_import ID`: polls the import's log until it has ended; sets $log, and fails unless it is "ok".
wait_for_import() {
  while :; do
    log=$(curl -sf "$api/imports/$1" -H "Authorization: Bearer $token")
    [ "$(field status "$log")" = running ] || break
    sleep 0.5
  done
  [ "$(field status "$log")" = ok ] || { echo "the import failed: $(field errorMessage "$log")" >&2; exit 1; }
}
