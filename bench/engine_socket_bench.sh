#!/usr/bin/env bash
# The engine socket: first line after "go" over 50 steps and nodes per second at 5 s on four positions
# with Threads 1 and 2, the computer's Stockfish through the local server beside Debian's Stockfish
# through a pipe; then /api/health and /api/auth/me p99, idle and with 20 sockets searching.
# Usage: bench/engine_socket_bench.sh [build dir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
[ -x /usr/games/stockfish ] || { echo "install Debian's stockfish package" >&2; exit 1; }

source "$here/local_server.sh"
bench_server "$build"
# Twenty searching sockets for one user: past the usual caps.
export QM_ENGINE_SESSIONS=32 QM_ENGINE_SESSIONS_PER_USER=32
start_local_server engine-socket 25870
node --experimental-websocket --no-warnings "$here/engine_socket_bench.mjs" "http://127.0.0.1:$port"
