#!/usr/bin/env bash
# Games against a repertoire of 3,000 lines: the review report over 10,000 games from a fresh
# server process, with the server's memory growth, the same at 100,000 games; pgn-extract -x
# finding the games that reach the lines' positions in the same 10,000 games; what the repertoire
# check adds to an import of 20,000 own games (against one of 20,000 others without it) with both deviation switches on; and the game
# list's "Match repertoire" over a million games, first page and later ones.
# Usage: bench/repertoire_bench.sh [build dir] [games for the list]   (needs psql, curl, pgn-extract)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
big=${2:-1000000}
source bench/local_server.sh
bench_server "$build"
[ -x "$build/bench/repertoire_generate" ] || { echo "build repertoire_generate in $build first" >&2; exit 1; }
data=bench/data/repertoire
mkdir -p "$data"
generate() { [ -f "$data/games-$1-$2.pgn" ] || "$build/bench/repertoire_generate" 3000 7 "$data" "$1" "$2"; }
generate 10000 1
generate 90000 2
generate 20000 3
generate 20000 5
generate "$big" 4

# The million games make a file above the usual upload limit.
export QM_UPLOAD_LIMIT_MB=1024
start_local_server repertoire 25790
bench_collection "My games"
games=$collection
rep=$(new_collection '{"name":"Repertoire","uses":["repertoire_white"]}')
curl -sf -o /dev/null -X PATCH -H 'Content-Type: application/json' "$api/auth/preferences" -H "Authorization: Bearer $token" \
  -d '{"myPlayerNames":["Me, Bench"],"repTaskDeviationMine":true,"repTaskDeviationTheirs":true}'
# The import's own time, from its log: started to closed.
import() {
  local id
  id=$(field importLogId "$(curl -sf -X POST "$api/collections/$1/import${3:-}" -H "Authorization: Bearer $token" -F "pgn=@$2")")
  wait_for_import "$id"
  psql_db -At -c "SELECT elapsed_ms FROM imports WHERE id = $id"
}
echo "importing the repertoire and 10,000 games..."
import "$rep" "$data/repertoire.pgn" >/dev/null
import "$games" "$data/games-10000-1.pgn" >/dev/null
psql_db -c "VACUUM ANALYZE games"

peak_reset() { echo 5 > "/proc/$SERVER_PID/clear_refs"; }
kb() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$SERVER_PID/status"; }
report() {
  restart_local_server
  api="http://127.0.0.1:$port/api"
  peak_reset
  local before seconds
  before=$(kb VmRSS)
  seconds=$(curl -sf -o /dev/null -w '%{time_total}' -X POST -H 'Content-Type: application/json' -H "Authorization: Bearer $token" \
    "$api/coverage/repertoire-review" -d "{\"repertoireId\":\"$rep\",\"reviewCollectionId\":\"$games\"}")
  printf '%-58s %8.0f ms, memory growth %5.0f MB\n' "report over $1 games, fresh server" "$(awk -v s="$seconds" 'BEGIN { print s * 1000 }')" \
    "$(( ($(kb VmHWM) - before) / 1024 ))"
}
report 10000
extract_start=$(date +%s.%N)
/usr/games/pgn-extract -s -x "$data/lines.txt" "$data/games-10000-1.pgn" -o /dev/null 2>/dev/null
printf '%-58s %8.0f ms\n' "pgn-extract -x, the lines over the same 10,000 games" "$(echo "($(date +%s.%N) - $extract_start) * 1000" | bc)"
echo "importing 90,000 more..."
import "$games" "$data/games-90000-2.pgn" >/dev/null
psql_db -c "VACUUM ANALYZE games"
report 100000

plain=$(new_collection '{"name":"Plain import","uses":["my_games"]}')
checked=$(new_collection '{"name":"Checked import","uses":["my_games"]}')
without=$(import "$plain" "$data/games-20000-3.pgn")
with=$(import "$checked" "$data/games-20000-5.pgn" "?checkRepertoire=1")
printf '%-58s %8d ms (%d without, %d with; %s tasks)\n' "repertoire check added to an import of 20,000 games" "$(( with - without ))" "$without" "$with" \
  "$(psql_db -At -c "SELECT count(*) FROM repertoire_tasks")"

echo "importing $big games for the list..."
list=$(new_collection "{\"name\":\"Million\",\"uses\":[\"my_games\"]}")
import "$list" "$data/games-$big-4.pgn" >/dev/null
psql_db -c "VACUUM ANALYZE games"
page() {
  curl -sf -o /dev/null -w '%{time_total}' -H "Authorization: Bearer $token" "$api/collections/$list/games?repId=$rep&limit=50&$1" |
    awk '{ printf "%.1f", $1 * 1000 }'
}
printf '%-58s %8s ms\n' "Match repertoire over $big games, first page" "$(page "page=1")"
later=()
for p in 2 3 50 400 4 5 6; do later+=("$(page "page=$p")"); done
later+=("$(page "page=1&sortBy=white&sortDir=asc")")
printf '%-58s %8s ms (all: %s)\n' "Match repertoire, later pages (median)" "$(printf '%s\n' "${later[@]}" | sort -n | sed -n 4p)" "${later[*]}"
echo "games matching: $(field total "$(curl -sf -H "Authorization: Bearer $token" "$api/collections/$list/games?repId=$rep&limit=1")")"
