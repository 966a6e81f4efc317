#!/usr/bin/env bash
# Load on the HTTP front: wrk against a local server running in a throw-away folder, idle, then
# beside 2,000 half-open connections, then while eight exports of a 20,000-game collection run.
# Usage: bench/load_server.sh [build dir]   (needs the Debian package "wrk", curl and python3)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v wrk >/dev/null || { echo "wrk is not installed (apt-get install wrk)" >&2; exit 1; }
source bench/local_server.sh
bench_games "$(realpath "${1:-build}")" 20000
start_local_server load 25540
base="http://127.0.0.1:$port"

around=()  # a command the load runs under
load() {
  echo
  echo "== $*"
  "${around[@]}" wrk --latency -t 2 -c "${CONNECTIONS:-64}" -d 10s "$@"
}

load "$base/api/health"

# The signed-in user: token check and one account read per request.
load_auth_me() {
  curl -s -o /dev/null -X POST -H 'Content-Type: application/json' "$base/api/auth/register" \
    -d '{"name":"Load Test","email":"load@example.com","password":"load-test-pass","website":"","lang":"en"}'
  local token
  token=$(curl -s -X POST -H 'Content-Type: application/json' "$base/api/auth/login" -d '{"login":"load@example.com","password":"load-test-pass"}' |
    sed -n 's/.*"token":"\([^"]*\)".*/\1/p')
  [ -n "$token" ] || { echo "could not sign in for the /api/auth/me load" >&2; return 1; }
  load -H "Authorization: Bearer $token" "$base/api/auth/me"
}

load_auth_me

echo
echo "#### with 2,000 idle half-open connections"
around=(python3 bench/half_open.py "$port" 2000)
load "$base/api/health"
around=()

echo
echo "#### with eight exports of a 20,000-game collection running"
bench_collection Exports
answer=$(curl -sf -X POST "$api/collections/$collection/import" -H "Authorization: Bearer $token" -F "pgn=@$file")
wait_for_import "$(field importLogId "$answer")"
exports=()
for _ in 1 2 3 4 5 6 7 8; do
  # Each keeps exporting again until the load is measured.
  (while :; do curl -s -o /dev/null -X POST "$api/collections/$collection/pgn" -H "Authorization: Bearer $token" \
     -H 'Content-Type: application/json' -d '{}'; done) &
  exports+=($!)
done
load "$base/api/health"
load_auth_me
kill "${exports[@]}"
