#!/usr/bin/env bash
# Builds the PGN reader's fuzz target with clang and runs it for a while (default 60 s).
# With a run count as second argument the run is repeatable: a fixed seed, that many inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
limit=()
[ -n "${2:-}" ] && limit=(-runs="$2" -seed=1)
command -v clang++ >/dev/null || { echo "fuzz: clang++ is not installed" >&2; exit 1; }
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz --target pgn_reader_fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp core/fuzz/corpus/* "$corpus"/
build-fuzz/core/pgn_reader_fuzz -max_total_time="$seconds" "${limit[@]}" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
