#!/usr/bin/env bash
# Position questions over a collection of GAMES generated games (default 1000000): the import's
# time until its log says "ok" (the position index built by then), /positions/stats for the start position warm
# and cold (a fresh server process, and after dropping the page cache when allowed), a position 10
# moves deep warm, /positions/games' first page, and the index's size against the games'.
# Usage: bench/position_bench.sh [build dir] [games]   (needs curl and psql)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/local_server.sh
bench_games "$(realpath "${1:-build}")" "${2:-1000000}"
games=${2:-1000000}
QM_UPLOAD_LIMIT_MB=$(( file_bytes / 1048576 + 16 )) start_local_server positions 25741
bench_collection Positions

echo "importing $games games ($(( file_bytes / 1048576 )) MB)..."
start=$(date +%s%N)
wait_for_import "$(field importLogId "$(curl -sf -X POST "$api/collections/$collection/import" -H "Authorization: Bearer $token" -F "pgn=@$file")")"
imported_at=$(date +%s%N)

start_fen='rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1'
# `stats FEN [MIN_ELO]`: a different minimum rating is a question not asked before, so it is worked out, not taken from the cache.
stats() { curl -sf -o /dev/null -w '%{time_total}\n' -G "$api/positions/stats" -H "Authorization: Bearer $token" \
  --data-urlencode "fen=$1" --data-urlencode "databaseIds=$collection" -d "minElo=${2:-0}"; }
stats "$start_fen" > /dev/null
indexed_at=$(date +%s%N)

# A position 10 moves deep: the first game's, after its 20th move.
first=$(curl -sf "$api/collections/$collection/games?limit=1&sort=id&dir=asc" -H "Authorization: Bearer $token" |
  sed -n 's/.*"id":"\([0-9]*\)".*/\1/p' | head -1)
key=$(curl -sf "$api/games/$first/moves" -H "Authorization: Bearer $token" | tr '{' '\n' |
  grep '"isMainLine":true' | sed -n '20s/.*"fen":"\([^"]*\)".*/\1/p')
deep_fen="$key 0 11"

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] * 1000 }'; }
warm() { for i in $(seq 21); do stats "$1" "$i"; done | median; }
start_warm=$(warm "$start_fen")
start_cached=$(for _ in $(seq 21); do stats "$start_fen"; done | median)
deep_warm=$(warm "$deep_fen")
games_page=$(for _ in $(seq 11); do curl -sf -o /dev/null -w '%{time_total}\n' -G "$api/positions/games" \
  -H "Authorization: Bearer $token" --data-urlencode "fen=$start_fen" --data-urlencode "databaseIds=$collection" -d limit=25; done | median)

restart_local_server
api="http://127.0.0.1:$port/api"
start_fresh=$(stats "$start_fen" | median)
dropped="not allowed here"
if restart_local_server 2>/dev/null && sync && echo 3 > /proc/sys/vm/drop_caches 2>/dev/null; then
  api="http://127.0.0.1:$port/api"
  dropped="$(stats "$start_fen" | median) ms"
fi

pg_port=$(sed -n 4p "$dir/data/postmaster.pid")
games_size=$(PGPASSWORD=$(cat "$dir/data/quillmate-password") psql -qAt "host=127.0.0.1 port=$pg_port dbname=quillmate user=quillmate" \
  -c "SELECT pg_table_size('games')")
index_size=$(du -sb "$dir/positions" | cut -f1)

awk -v n="$games" -v imp=$((imported_at - start)) -v idx=$((indexed_at - imported_at)) -v sw="$start_warm" -v sc="$start_cached" -v dw="$deep_warm" \
    -v gp="$games_page" -v sf="$start_fresh" -v dropped="$dropped" -v gs="$games_size" -v is="$index_size" 'BEGIN {
  printf "import, indexed, log ok:   %.1f s (%.0f games/s)\n", imp / 1e9, n / (imp / 1e9)
  printf "then the first answer:     %.1f s\n", idx / 1e9
  printf "stats, start, warm:        %s ms (median of 21, as curl sees it)\n", sw
  printf "  asked again (cached):    %s ms\n", sc
  printf "stats, 10 moves deep:      %s ms\n", dw
  printf "games, start, first page:  %s ms\n", gp
  printf "stats, start, new process: %s ms\n", sf
  printf "  and page cache dropped:  %s\n", dropped
  printf "index size:                %.0f MB against %.0f MB of game rows (%.2f)\n", is / 1048576, gs / 1048576, is / gs
}'
