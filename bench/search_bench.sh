#!/usr/bin/env bash
# Game search over a million games in five collections, and the tournament table of a 300-player,
# 14-round Swiss: milliseconds per request against a local server in a throw-away folder.
# Usage: bench/search_bench.sh [build dir] [games]   (needs psql and curl; scid for its header search beside ours)
set -euo pipefail
games=${2:-1000000}
source "$(dirname "$0")/local_server.sh"
bench_server "$(realpath "${1:-build}")"
start_local_server search 25660
bench_collection First
collections=("$collection")
for name in Second Third Fourth Fifth; do
  collections+=("$(curl -sf -X POST -H 'Content-Type: application/json' "$api/collections" -H "Authorization: Bearer $token" -d "{\"name\":\"$name\"}" |
    sed -n 's/.*"id":"\([0-9]*\)".*/\1/p')")
done

ids=$(IFS=,; echo "${collections[*]}")
echo "filling ${#collections[@]} collections with $games games..."
start=$(date +%s)
# Twenty surnames with a thousand first names each, in both name orders; the tree is a placeholder.
psql_db -c "
INSERT INTO games (collection_id, white, black, white_elo, black_elo, event, site, round, game_date, result, eco, game_type, ply_count,
                   variant_move_count, has_comments, tree)
SELECT (ARRAY[$ids])[1 + i % ${#collections[@]}],
       CASE WHEN i % 3 = 0 THEN 'P' || (i * 7 % 1000) || ' ' || s.names[1 + i % 20] ELSE s.names[1 + i % 20] || ', P' || (i * 7 % 1000) END,
       s.names[1 + (i / 20) % 20] || ', P' || (i * 13 % 1000),
       CASE WHEN i % 5 = 0 THEN NULL ELSE 1800 + i * 31 % 1000 END,
       CASE WHEN i % 7 = 0 THEN NULL ELSE 1800 + i * 17 % 1000 END,
       'Open ' || (i % 5000), 'City ' || (i % 300), (1 + i % 9)::text,
       CASE WHEN i % 50 = 0 THEN NULL ELSE (1950 + i % 75) || '.' || lpad((1 + i % 12)::text, 2, '0') || '.' || lpad((1 + i % 28)::text, 2, '0') END,
       (ARRAY['1-0', '0-1', '1/2-1/2', '*'])[1 + i % 4],
       (ARRAY['A', 'B', 'C', 'D', 'E'])[1 + i % 5] || lpad((i % 100)::text, 2, '0'),
       (ARRAY['classical', 'rapid', 'blitz'])[1 + i % 3],
       20 + i % 140, CASE WHEN i % 11 = 0 THEN 4 ELSE 0 END, i % 13 = 0, '\\x00'
  FROM generate_series(1, $games) AS i,
       (SELECT ARRAY['Kasparov', 'Carlsen', 'Anand', 'Polgar', 'Tal', 'Fischer', 'Karpov', 'Kramnik', 'Topalov', 'Nakamura',
                     'Caruana', 'Ding', 'Nepomniachtchi', 'Aronian', 'Giri', 'So', 'Firouzja', 'Rapport', 'Vachier', 'Radjabov'] AS names) s"

# A Swiss of 300 players over 14 rounds in the first collection: 2,100 games.
psql_db -c "
INSERT INTO games (collection_id, white, black, white_elo, black_elo, event, round, game_date, result, tree)
SELECT ${collections[0]}, 'Swiss, Player ' || p, 'Swiss, Player ' || ((p + r * 7) % 300 + 300),
       2000 + p, 2000 + (p + r * 7) % 300,
       'Bench Swiss', r::text, '2024.05.' || lpad(r::text, 2, '0'),
       (ARRAY['1-0', '0-1', '1/2-1/2'])[1 + (p + r) % 3], '\\x00'
  FROM generate_series(1, 14) AS r, generate_series(0, 149) AS p"
psql_db -c "VACUUM ANALYZE games"
echo "filled in $(( $(date +%s) - start )) s"
swiss_game=$(psql_db -At -c "SELECT id FROM games WHERE event = 'Bench Swiss' LIMIT 1")

# Median of five requests, in milliseconds.
measure() {
  local label=$1 path=$2 times=()
  curl -sf -o /dev/null -H "Authorization: Bearer $token" "$api$path"  # warm-up
  for _ in 1 2 3 4 5; do
    times+=("$(curl -sf -o /dev/null -w '%{time_total}' -H "Authorization: Bearer $token" "$api$path")")
  done
  printf '%-44s %8.1f ms\n' "$label" "$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p | awk '{print $1 * 1000}')"
}

measure "player carlsen (1 in 10)" "/search/games?player=carlsen"
measure "player 'p17 carlsen' (rare)" "/search/games?player=p17%20carlsen"
measure "player carlsen, opponent anand" "/search/games?player=carlsen&opponent=anand"
measure "player carlsen as white, 1-0" "/search/games?player=carlsen&color=white&result=1-0"
measure "event 'open 42'" "/search/games?event=open%2042"
measure "years 1990-1995" "/search/games?yearFrom=1990&yearTo=1995"
measure "ECO B9, annotated" "/search/games?eco=B9&annotated=1"
measure "player carlsen, years 2000-2010, ECO C" "/search/games?player=carlsen&yearFrom=2000&yearTo=2010&eco=C"
measure "player carlsen, page 20" "/search/games?player=carlsen&page=20"
measure "tournament table, 300-player Swiss" "/games/$swiss_game/tournament"

# Scid's header search over the same games (their headers exported as PGN), when Scid is installed.
[ -x /usr/games/tkscid ] || { echo "(scid not installed: apt-get install scid for its header search)"; exit 0; }
work=$(mktemp -d)
psql_db -At -c "
SELECT format(E'[Event \"%s\"]\n[Site \"%s\"]\n[Date \"%s\"]\n[Round \"%s\"]\n[White \"%s\"]\n[Black \"%s\"]\n[Result \"%s\"]\n%s%s[ECO \"%s\"]\n\n%s\n',
              event, site, coalesce(game_date, '????.??.??'), round, white, black, result,
              CASE WHEN white_elo IS NULL THEN '' ELSE format(E'[WhiteElo \"%s\"]\n', white_elo) END,
              CASE WHEN black_elo IS NULL THEN '' ELSE format(E'[BlackElo \"%s\"]\n', black_elo) END, eco, result)
  FROM games WHERE collection_id IN ($ids) ORDER BY id" > "$work/games.pgn"
cat > "$work/search.tcl" <<'TCL'
set db [sc_base create [lindex $argv 0]]
sc_base import $db [lindex $argv 1]
# Median of five runs of one header search, in milliseconds, and what it found.
proc search {label args} {
  global db
  set times {}
  foreach run {1 2 3 4 5} {
    set t0 [clock microseconds]
    set found 0
    foreach criteria $args {
      eval sc_filter search $db dbfilter header $criteria
      incr found [sc_filter count $db dbfilter]
    }
    lappend times [expr {([clock microseconds] - $t0) / 1000.0}]
  }
  puts [format "scid %-39s %8.1f ms (%d games)" $label [lindex [lsort -real $times] 2] $found]
}
search "player carlsen (both colours)" {-white Carlsen} {-black Carlsen}
search "player carlsen, opponent anand" {-white Carlsen -black Anand} {-white Anand -black Carlsen}
search "event 'open 42'" {-event {Open 42}}
search "years 1990-1995" {-date {1990.01.01 1995.12.31}}
search "ECO B9" {-eco {B90 B99}}
exit 0
TCL
/usr/games/tkscid "$work/search.tcl" "$work/base" "$work/games.pgn"
rm -rf "$work"
