#!/usr/bin/env bash
# A generated PGN file of GAMES games (default 1000000) uploaded into an empty collection of a
# local server in a throw-away folder: games per second end to end (upload included), the
# server's peak memory, the stored size of the games against the file's, the rate of exporting
# them all again, and pgn-extract's plain parsing time of the same file for scale.
# Usage: bench/import_bench.sh [build dir] [games]   (needs curl and psql; pgn-extract when installed)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/local_server.sh
bench_games "$(realpath "${1:-build}")" "${2:-1000000}"
games=${2:-1000000}
# The file is larger than the usual upload limit.
QM_UPLOAD_LIMIT_MB=$(( file_bytes / 1048576 + 16 )) start_local_server import 25740
bench_collection Import
# Sign-in hashes the password with 64 MB of memory; the peak counts from the upload on.
echo 5 > "/proc/$SERVER_PID/clear_refs"

# CPU clock ticks used so far by the given processes and their ended children (PostgreSQL's
# backends of closed connections): where the import's time goes.
ticks() { for pid in "$@"; do awk '{ print $14 + $15 + $16 + $17 }' "/proc/$pid/stat" 2>/dev/null; done | awk '{ s += $1 } END { print s + 0 }'; }
server_ticks=$(ticks "$SERVER_PID")
postgres_ticks=$(ticks $(pgrep -x postgres))

echo "importing $games games ($(( file_bytes / 1048576 )) MB)..."
start=$(date +%s%N)
answer=$(curl -sf -X POST "$api/collections/$collection/import" -H "Authorization: Bearer $token" -F "pgn=@$file")
uploaded=$(date +%s%N)
wait_for_import "$(field importLogId "$answer")"
end=$(date +%s%N)
server_ticks=$(( $(ticks "$SERVER_PID") - server_ticks ))
postgres_ticks=$(( $(ticks $(pgrep -x postgres)) - postgres_ticks ))
imported=$(field imported "$log")

# The whole collection back out as PGN, for the export's rate.
export_start=$(date +%s%N)
curl -sf -o /dev/null -X POST -H 'Content-Type: application/json' "$api/collections/$collection/pgn" -H "Authorization: Bearer $token" -d '{}'
exported_ns=$(( $(date +%s%N) - export_start ))

pg_port=$(sed -n 4p "$dir/data/postmaster.pid")
stored=$(PGPASSWORD=$(cat "$dir/data/quillmate-password") psql -qAt \
  "host=127.0.0.1 port=$pg_port dbname=quillmate user=quillmate" -c "SELECT pg_total_relation_size('games')")
split=$(PGPASSWORD=$(cat "$dir/data/quillmate-password") psql -qAt -F ' ' "host=127.0.0.1 port=$pg_port dbname=quillmate user=quillmate" \
  -c "SELECT pg_table_size('games'), pg_indexes_size('games'), avg(octet_length(tree))::int FROM games")
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$SERVER_PID/status")

read -r table indexes tree_avg <<< "$split"
awk -v n="$imported" -v all=$((end - start)) -v up=$((uploaded - start)) -v peak="$peak_kb" -v stored="$stored" -v pgn="$file_bytes" \
    -v table="$table" -v indexes="$indexes" -v tree="$tree_avg" -v export_ns="$exported_ns" \
    -v hz="$(getconf CLK_TCK)" -v server_ticks="$server_ticks" -v postgres_ticks="$postgres_ticks" 'BEGIN {
  printf "imported:          %d games\n", n
  printf "end to end:        %.1f s (upload and its checks %.1f s): %.0f games/s\n", all / 1e9, up / 1e9, n / (all / 1e9)
  printf "CPU while importing: server %.1f s (%.0f us a game), PostgreSQL %.1f s (%.0f us a game)\n",
    server_ticks / hz, server_ticks / hz / n * 1e6, postgres_ticks / hz, postgres_ticks / hz / n * 1e6
  printf "server peak RSS:   %.0f MB\n", peak / 1024
  printf "stored games:      %.0f MB for %.0f MB of PGN (%.2f of its size)\n", stored / 1048576, pgn / 1048576, stored / pgn
  printf "  rows:            %.0f MB (%.2f), trees %d bytes a game against %d of PGN\n", table / 1048576, table / pgn, tree, pgn / n
  printf "  list indexes:    %.0f MB (%.2f)\n", indexes / 1048576, indexes / pgn
  printf "export:            %.1f s: %.0f games/s\n", export_ns / 1e9, n / (export_ns / 1e9)
}'
extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
if [ -x "$extract" ]; then
  start=$(date +%s%N)
  "$extract" -o /dev/null "$file" 2>/dev/null
  end=$(date +%s%N)
  awk -v n="$games" -v ns=$((end - start)) 'BEGIN { printf "pgn-extract:       %.1f s: %.0f games/s\n", ns / 1e9, n / (ns / 1e9) }'
fi
