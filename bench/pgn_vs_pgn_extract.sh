#!/usr/bin/env bash
# Reading and writing throughput on a generated file of GAMES games (default 100000), with
# pgn-extract's full replay (-s) of the same file for scale. This machine's speed drifts from
# run to run, so both run ROUNDS times in turn (default 3) and the best of each is compared.
# Usage: bench/pgn_vs_pgn_extract.sh [build dir] [games] [rounds]   (pgn-extract: apt-get install pgn-extract)
set -euo pipefail
build="${1:-build}"
games="${2:-100000}"
rounds="${3:-3}"
file="bench/data/games-$games.pgn"
mkdir -p bench/data
[ -f "$file" ] || "$build/bench/pgn_generate" "$games" > "$file"
extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
best_read=0 best_extract=0
for round in $(seq "$rounds"); do
  echo "round $round:"
  out=$("$build/bench/pgn_throughput" "$file")
  echo "$out"
  read_rate=$(echo "$out" | awk '/^read, [0-9]+ threads:/ { for (i = 1; i < NF; ++i) if ($(i + 1) == "games/s,") print $i }')
  best_read=$(awk -v a="$best_read" -v b="$read_rate" 'BEGIN { print (b > a ? b : a) }')
  if [ -x "$extract" ]; then
    start=$(date +%s%N)
    "$extract" -s -o /dev/null "$file" 2>/dev/null
    end=$(date +%s%N)
    extract_rate=$(awk -v n="$games" -v ns=$((end - start)) 'BEGIN { printf "%.0f", n / (ns / 1e9) }')
    echo "pgn-extract -s: $extract_rate games/s"
    best_extract=$(awk -v a="$best_extract" -v b="$extract_rate" 'BEGIN { print (b > a ? b : a) }')
  fi
done
echo "best of $rounds: reading on every core $best_read games/s, pgn-extract -s $best_extract games/s"
[ "$best_extract" = 0 ] || awk -v a="$best_read" -v b="$best_extract" 'BEGIN { printf "ratio: %.1fx\n", a / b }'
