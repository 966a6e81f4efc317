#!/usr/bin/env bash
# The line drill on a generated 200-line White repertoire in Debian's Chromium: script time from the
# board's move event to the answer drawn, from the opponent's timer to its reply drawn, and from the
# moves' arrival to the first position ready to play. No peer drills lines: a bare chessground board
# making a move on the same page is the floor.
# Usage: bench/drill_bench.sh [build dir]   (needs the client built in client/dist)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
[ -f "$here/../client/dist/index.html" ] || { echo "build the client first (cd client && npm run build)" >&2; exit 1; }

source "$here/local_server.sh"
bench_server "$build"
start_local_server drill 25680 --client-dir "$here/../client/dist"
node "$here/drill_bench.mjs" "http://127.0.0.1:$port"
