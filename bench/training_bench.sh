#!/usr/bin/env bash
# Training calls for a user with 5,000 trained games and 200,000 results over a year, and the
# repertoire lookup over two repertoires of 300 analyses and 5,000 model games: milliseconds per
# request against a local server in a throw-away folder, /api/health as the floor (no peer
# schedules training), and pgn-extract finding the same positions in the same games (-Tf).
# Usage: bench/training_bench.sh [build dir]   (needs curl, psql and jq; pgn-extract: apt-get install pgn-extract)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/local_server.sh
bench_games "$(realpath "${1:-build}")" 5600
start_local_server training 25770
bench_collection "White repertoire"
white=$collection

black=$(new_collection '{"name":"Black repertoire","uses":["repertoire_black"]}')
models=$(new_collection '{"name":"Model games","uses":["model"]}')
curl -sf -o /dev/null -X PATCH -H 'Content-Type: application/json' "$api/collections/$white/my-uses" -H "Authorization: Bearer $token" \
  -d '{"uses":["repertoire_white"]}'
for id in "$white" "$black" "$models"; do
  curl -sf -o /dev/null -X PATCH -H 'Content-Type: application/json' "$api/collections/$id" -H "Authorization: Bearer $token" \
    -d '{"isTrainingEnabled":true}'
done

# The first 300 games make each repertoire, the other 5,000 the model games.
parts=$(mktemp -d)
awk -v dir="$parts" '/^\[Event /{ n++ } { f = n <= 300 ? "white" : n <= 600 ? "black" : "models"; print > (dir "/" f ".pgn") }' "$file"
import() {
  wait_for_import "$(field importLogId "$(curl -sf -X POST "$api/collections/$1/import" -H "Authorization: Bearer $token" -F "pgn=@$2")")"
}
echo "importing 5,600 games..."
import "$white" "$parts/white.pgn"
import "$black" "$parts/black.pgn"
import "$models" "$parts/models.pgn"
# As autovacuum leaves a settled database: the planner knows the games are there.
psql_db -c "VACUUM ANALYZE games"

echo "writing 5,000 records and 200,000 results over a year..."
user=$(psql_db -At -c "SELECT id FROM users LIMIT 1")
psql_db -c "
INSERT INTO training_records (user_id, game_id, state, due_at, attempts, successes, failures, consecutive_successes,
                              total_correct_moves, total_wrong_moves, last_result, last_attempt_at)
SELECT $user, g.id, (ARRAY['learning', 'mastered'])[1 + g.id % 2], now() + (g.id % 60 - 20) * interval '1 day', 5, 4, 1, g.id % 5,
       40, 6, 'success', now() - (g.id % 30) * interval '1 day'
  FROM games g WHERE g.collection_id = $models ORDER BY g.id LIMIT 5000;
INSERT INTO training_results (user_id, result_id, game_id, kind, category, line_based, success, at, local_day)
SELECT $user, gen_random_uuid(), (SELECT min(id) FROM games WHERE collection_id = $models) + i % 5000,
       (ARRAY['line', 'attempt'])[1 + i % 2], 'models', i % 4 = 1, i % 3 > 0,
       now() - (i % 365) * interval '1 day', (now() - (i % 365) * interval '1 day')::date
  FROM generate_series(1, 200000) AS i;
INSERT INTO training_day_counts (user_id, local_day, category, count, successes, failures)
SELECT user_id, local_day, category, count(*), count(*) FILTER (WHERE success), count(*) FILTER (WHERE NOT success)
  FROM training_results WHERE kind = 'line' OR NOT line_based GROUP BY 1, 2, 3;"
psql_db -c "VACUUM ANALYZE training_records, training_results, training_day_counts"

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] * 1000 }'; }
# Median of 21 requests, in milliseconds, after one to warm up.
get() {
  curl -sf -o /dev/null -H "Authorization: Bearer $token" -H 'X-Time-Zone: Europe/Madrid' "$api$1"
  for _ in $(seq 21); do
    curl -sf -o /dev/null -w '%{time_total}\n' -H "Authorization: Bearer $token" -H 'X-Time-Zone: Europe/Madrid' "$api$1"
  done | median
}
post() {
  for _ in $(seq 21); do
    curl -sf -o /dev/null -w '%{time_total}\n' -X POST -H 'Content-Type: application/json' -H "Authorization: Bearer $token" \
      -H 'X-Time-Zone: Europe/Madrid' "$api$1" -d "$2"
  done | median
}
game=$(psql_db -At -c "SELECT min(id) FROM games WHERE collection_id = $models")
repertoire() {
  local path="/positions/repertoire?fen=$(printf '%s' "$1" | jq -sRr @uri)"
  get "$path"
}

start_fen='rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1'
first=$(psql_db -At -c "SELECT min(id) FROM games WHERE collection_id = $white")
deep_fen="$(curl -sf "$api/games/$first/moves" -H "Authorization: Bearer $token" | tr '{' '\n' |
  grep '"isMainLine":true' | sed -n '20s/.*"fen":"\([^"]*\)".*/\1/p') 0 11"
absent_fen='4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1'

printf '%-44s %8s ms\n' "/api/health (the floor)" "$(get /health)"
printf '%-44s %8s ms\n' "/training/today" "$(get /training/today)"
printf '%-44s %8s ms\n' "/training/overview" "$(get /training/overview)"
printf '%-44s %8s ms\n' "/training/next-due" "$(get /training/next-due)"
printf '%-44s %8s ms\n' "/training/activity, a year" "$(get /training/activity)"
printf '%-44s %8s ms\n' "/training/collections (5,000 records)" "$(get "/training/collections/$models")"
printf '%-44s %8s ms\n' "attempt committed" "$(post "/training/games/$game/attempt" '{"success":true,"correctMoves":5,"wrongMoves":1}')"
printf '%-44s %8s ms\n' "line committed" "$(post "/training/games/$game/line" '{"success":true,"correctMoves":3,"wrongMoves":0}')"
printf '%-44s %8s ms\n' "/positions/repertoire, start" "$(repertoire "$start_fen")"
printf '%-44s %8s ms\n' "/positions/repertoire, 10 moves deep" "$(repertoire "$deep_fen")"
printf '%-44s %8s ms\n' "/positions/repertoire, absent" "$(repertoire "$absent_fen")"

extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
if [ -x "$extract" ]; then
  cat "$parts/white.pgn" "$parts/black.pgn" "$parts/models.pgn" > "$parts/all.pgn"
  for label in deep absent; do
    fen_var="${label}_fen"
    board=$(cut -d' ' -f1 <<< "${!fen_var}")
    start=$(date +%s%N)
    "$extract" -s -Tf"$board" -o /dev/null "$parts/all.pgn" 2>/dev/null
    end=$(date +%s%N)
    printf '%-44s %8.1f ms\n' "pgn-extract -Tf (position), $label" "$(awk -v ns=$((end - start)) 'BEGIN { print ns / 1e6 }')"
  done
fi
rm -rf "$parts"
