#!/usr/bin/env bash
# Practice against the engine in Chromium: the engine's reply at levels 1, 4 and 8 against the level's
# move time (Debian's Stockfish with the same Skill Level and movetime as the yardstick), the engine
# ready after /play opens with its files cached, and the catalogue's diagrams painted.
# Usage: bench/play_bench.sh [build dir]   (needs the client built in client/dist)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
[ -f "$here/../client/dist/sf/stockfish.wasm" ] || { echo "build the client first (cd client && npm run build)" >&2; exit 1; }
[ -x /usr/games/stockfish ] || { echo "install Debian's stockfish package" >&2; exit 1; }

source "$here/local_server.sh"
bench_server "$build"
start_local_server play 25810 --client-dir "$here/../client/dist"
node "$here/play_bench.mjs" "http://127.0.0.1:$port"
