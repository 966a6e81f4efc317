#!/usr/bin/env bash
# A collection of GAMES generated games (default 1000000) on a local server in a throw-away folder:
# the duplicate checks' previews beside pgn-extract's duplicate detection (-D) of the same file,
# and the game list filtered by a position ten moves deep.
# Usage: bench/duplicates_bench.sh [build dir] [games]   (needs curl and jq; pgn-extract when installed)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/local_server.sh
games=${2:-1000000}
bench_games "$(realpath "${1:-build}")" "$games"
QM_UPLOAD_LIMIT_MB=$(( file_bytes / 1048576 + 16 )) start_local_server duplicates 25780
bench_collection Duplicates

echo "importing $games games..."
answer=$(curl -sf -X POST "$api/collections/$collection/import" -H "Authorization: Bearer $token" -F "pgn=@$file")
wait_for_import "$(field importLogId "$answer")"

seconds() { awk -v ns="$1" 'BEGIN { printf "%.2f s", ns / 1e9 }'; }
post() { curl -sf -X POST -H 'Content-Type: application/json' -H "Authorization: Bearer $token" "$api$1" -d "$2"; }
for check in check-duplicates dedupe-cross-source; do
  for round in 1 2; do
    start=$(date +%s%N)
    found=$(post "/collections/$collection/$check" '{"apply":false}' | jq -c '{duplicates}')
    printf '%-22s round %d: %s %s\n' "$check" "$round" "$(seconds $(( $(date +%s%N) - start )))" "$found"
  done
done

# A position ten moves deep of the first game: its key completed with counters.
game=$(curl -sf -H "Authorization: Bearer $token" "$api/collections/$collection/games?limit=1&sortBy=importOrder&sortDir=asc" | jq -r '.games[0].id')
fen=$(curl -sf -H "Authorization: Bearer $token" "$api/games/$game/moves" | jq -r '[.[] | select(.isMainLine)] | sort_by(.moveNumber, (.isWhiteMove | not)) | .[19].fen + " 0 1"')
query=$(jq -rn --arg fen "$fen" '$fen | @uri')
curl -sf -o /dev/null -H "Authorization: Bearer $token" "$api/collections/$collection/games?fen=$query"  # warm-up
times=()
for _ in 1 2 3 4 5; do
  times+=("$(curl -sf -o /dev/null -w '%{time_total}' -H "Authorization: Bearer $token" "$api/collections/$collection/games?fen=$query")")
done
printf 'game list by a position ten moves deep (%s games): %.1f ms (median of 5)\n' "$(curl -sf -H "Authorization: Bearer $token" "$api/collections/$collection/games?fen=$query" | jq .total)" "$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p | awk '{print $1 * 1000}')"

extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
if [ -x "$extract" ]; then
  start=$(date +%s%N)
  "$extract" -D -s -o /dev/null "$file" 2>/dev/null
  echo "pgn-extract -D:        $(seconds $(( $(date +%s%N) - start )))"
fi
