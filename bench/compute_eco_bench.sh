#!/usr/bin/env bash
# Compute ECO over a collection of GAMES generated games (default 100000) on a local server in a
# throw-away folder, every game recomputed, beside pgn-extract classifying the same file with its
# own ECO table (-e).
# Usage: bench/compute_eco_bench.sh [build dir] [games]   (needs curl; pgn-extract: apt-get install pgn-extract)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/local_server.sh
bench_games "$(realpath "${1:-build}")" "${2:-100000}"
games=${2:-100000}
QM_UPLOAD_LIMIT_MB=$(( file_bytes / 1048576 + 16 )) start_local_server eco 25760
bench_collection Openings

echo "importing $games games..."
answer=$(curl -sf -X POST "$api/collections/$collection/import" -H "Authorization: Bearer $token" -F "pgn=@$file")
wait_for_import "$(field importLogId "$answer")"

for round in 1 2 3; do
  start=$(date +%s%N)
  result=$(curl -sf -X POST -H 'Content-Type: application/json' "$api/collections/$collection/compute-eco" -H "Authorization: Bearer $token" -d '{"overwrite":true}')
  end=$(date +%s%N)
  awk -v ns=$((end - start)) -v r="$result" -v round="$round" 'BEGIN { printf "compute ECO, round %d: %.2f s (%s)\n", round, ns / 1e9, r }'
done

extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
table=/usr/share/pgn-extract/eco.pgn
if [ -x "$extract" ] && [ -f "$table" ]; then
  start=$(date +%s%N)
  "$extract" -e"$table" -o /dev/null "$file" 2>/dev/null
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "pgn-extract -e:            %.2f s\n", ns / 1e9 }'
fi
