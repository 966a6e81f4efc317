#!/usr/bin/env bash
# Load on the HTTP front: wrk against a local server running in a throw-away folder.
# Usage: bench/load_server.sh [build dir]   (needs the Debian package "wrk")
set -euo pipefail
build=$(realpath "${1:-build}")
server="$build/server/quillmate-server"
schema="$build/server/schema-full.sql"
command -v wrk >/dev/null || { echo "wrk is not installed (apt-get install wrk)" >&2; exit 1; }
[ -x "$server" ] && [ -f "$schema" ] || { echo "build quillmate-server and schema_full in $build first" >&2; exit 1; }

source "$(dirname "$0")/local_server.sh"
start_local_server load 25540
base="http://127.0.0.1:$port"

load() {
  echo
  echo "== $*"
  wrk --latency -t 2 -c "${CONNECTIONS:-64}" -d 10s "$@"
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
