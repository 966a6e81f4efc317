#!/usr/bin/env bash
# The game list of one collection holding a million games: milliseconds per page,
# sorted by each column and filtered by player, against a local server in a throw-away folder.
# Usage: bench/game_list_bench.sh [build dir] [games]   (needs psql and curl)
set -euo pipefail
games=${2:-1000000}
source "$(dirname "$0")/local_server.sh"
bench_server "$(realpath "${1:-build}")"
start_local_server games 25640
bench_collection Million

echo "filling collection $collection with $games games..."
start=$(date +%s)
# Twenty surnames with a thousand first names each: a surname is in about one game in ten,
# one full name in about one in ten thousand. The tree is a placeholder: the list never reads it.
psql_db -c "
INSERT INTO games (collection_id, white, black, white_elo, black_elo, event, site, round, game_date, result, eco, game_type, ply_count, tree)
SELECT $collection,
       s.names[1 + i % 20] || ', P' || (i * 7 % 1000),
       s.names[1 + (i / 20) % 20] || ', P' || (i * 13 % 1000),
       CASE WHEN i % 5 = 0 THEN NULL ELSE 1800 + i * 31 % 1000 END,
       CASE WHEN i % 7 = 0 THEN NULL ELSE 1800 + i * 17 % 1000 END,
       'Open ' || (i % 5000), 'City ' || (i % 300), (1 + i % 9)::text,
       (1950 + i % 75) || '.' || lpad((1 + i % 12)::text, 2, '0') || '.' || lpad((1 + i % 28)::text, 2, '0'),
       (ARRAY['1-0', '0-1', '1/2-1/2', '*'])[1 + i % 4],
       (ARRAY['A', 'B', 'C', 'D', 'E'])[1 + i % 5] || lpad((i % 100)::text, 2, '0'),
       (ARRAY['classical', 'rapid', 'blitz'])[1 + i % 3],
       20 + i % 140, '\\x00'
  FROM generate_series(1, $games) AS i,
       (SELECT ARRAY['Kasparov', 'Carlsen', 'Anand', 'Polgar', 'Tal', 'Fischer', 'Karpov', 'Kramnik', 'Topalov', 'Nakamura',
                     'Caruana', 'Ding', 'Nepomniachtchi', 'Aronian', 'Giri', 'So', 'Firouzja', 'Rapport', 'Vachier', 'Radjabov'] AS names) s"
psql_db -c "VACUUM ANALYZE games"
echo "filled in $(( $(date +%s) - start )) s"

# Median of five requests, in milliseconds.
measure() {
  local label=$1 query=$2 times=()
  curl -sf -o /dev/null -H "Authorization: Bearer $token" "$api/collections/$collection/games?$query"  # warm-up
  for _ in 1 2 3 4 5; do
    times+=("$(curl -sf -o /dev/null -w '%{time_total}' -H "Authorization: Bearer $token" "$api/collections/$collection/games?$query")")
  done
  printf '%-36s %8.1f ms\n' "$label" "$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p | awk '{print $1 * 1000}')"
}

for field in white black event gameDate result eco moveCount whiteElo blackElo importOrder comments; do
  for direction in asc desc; do
    measure "sort $field $direction" "page=1&limit=50&sortBy=$field&sortDir=$direction"
  done
done
measure "sort white asc, page 100" "page=100&limit=50&sortBy=white&sortDir=asc"
measure "sort gameDate desc, page 1000" "page=1000&limit=50&sortBy=gameDate&sortDir=desc"
measure "player carlsen (1 in 10)" "page=1&limit=50&search=carlsen"
measure "player carlsen by white" "page=1&limit=50&search=carlsen&sortBy=white&sortDir=asc"
measure "player 'carlsen, p17' (rare)" "page=1&limit=50&search=carlsen%2C%20p17"
measure "player 'carlsen, p17' by whiteElo" "page=1&limit=50&search=carlsen%2C%20p17&sortBy=whiteElo&sortDir=desc"
