#!/usr/bin/env bash
# Reading and writing throughput on a generated file of GAMES games (default 100000),
# with pgn-extract's full replay (-s) of the same file for scale.
# Usage: bench/pgn_vs_pgn_extract.sh [build dir] [games]   (pgn-extract: apt-get install pgn-extract)
set -euo pipefail
build="${1:-build}"
games="${2:-100000}"
file="bench/data/games-$games.pgn"
mkdir -p bench/data
[ -f "$file" ] || "$build/bench/pgn_generate" "$games" > "$file"
"$build/bench/pgn_throughput" "$file"
extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
if [ -x "$extract" ]; then
  start=$(date +%s%N)
  "$extract" -s -o /dev/null "$file" 2>/dev/null
  end=$(date +%s%N)
  awk -v n="$games" -v ns=$((end - start)) 'BEGIN { printf "pgn-extract -s: %.2f s: %.0f games/s\n", ns / 1e9, n / (ns / 1e9) }'
fi
