#!/usr/bin/env bash
# The browser engine beside Debian's Stockfish: nodes per second at 5 s on four positions (the game
# page's worker, a bare worker, native with Threads 1 and Hash 16), time from a step to the new
# position's first line drawn over 50 steps and where it goes (the page sending "go", the engine's first
# line reaching the page, drawing it; native's first line through a pipe as the floor), and switch-on to
# first line; then the bare worker's nodes per second in the desktop window.
# Usage: bench/engine_bench.sh [build dir]   (needs the client built in client/dist)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
[ -f "$here/../client/dist/sf/stockfish.wasm" ] || { echo "build the client first (cd client && npm run build)" >&2; exit 1; }
[ -x /usr/games/stockfish ] || { echo "install Debian's stockfish package" >&2; exit 1; }

source "$here/local_server.sh"
bench_server "$build"
start_local_server engine 25660 --client-dir "$here/../client/dist"
node "$here/engine_bench.mjs" "http://127.0.0.1:$port"

# The same engine in the desktop window, when the program is built.
if [ -x "$build/shell/quillmate" ]; then
  display=(); [ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1600x1000x24")
  "${display[@]}" dbus-run-session -- node "$here/engine_window_bench.mjs" "$build/shell/quillmate" 2>/dev/null
fi
