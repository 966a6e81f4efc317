#!/usr/bin/env bash
# The game page with a long annotated game: milliseconds from the moves' arrival to the
# drawn notation, and frame rate while the right arrow key is held (then again with the engine on),
# in Debian's Chromium.
# Usage: bench/game_page_bench.sh [build dir] [plies]   (needs the client built in client/dist)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
plies=${2:-500}
server="$build/server/quillmate-server"
schema="$build/server/schema-full.sql"
[ -x "$server" ] && [ -f "$schema" ] || { echo "build quillmate-server and schema_full in $build first" >&2; exit 1; }
[ -f "$here/../client/dist/index.html" ] || { echo "build the client first (cd client && npm run build)" >&2; exit 1; }

source "$here/local_server.sh"
start_local_server game-page 25650 --client-dir "$here/../client/dist"
node "$here/game_page_bench.mjs" "http://127.0.0.1:$port" "$plies"
