#!/usr/bin/env bash
# Times quillmate-perft and Stockfish's own perft on the same positions, one after the other.
# Usage: bench/perft_vs_stockfish.sh [build dir]   (needs the Debian package "stockfish")
set -euo pipefail
perft="${1:-build}/core/quillmate-perft"
stockfish=$(command -v stockfish || echo /usr/games/stockfish)
[ -x "$stockfish" ] || { echo "stockfish is not installed (apt-get install stockfish)" >&2; exit 1; }

ms() { echo $(( $(date +%s%N) / 1000000 )); }
run() {
  local name=$1 fen=$2 depth=$3
  local t0 t1 t2 ours theirs
  t0=$(ms)
  ours=$("$perft" "$fen" "$depth" | tail -n 1)
  t1=$(ms)
  if [ "$fen" = startpos ]; then pos="position startpos"; else pos="position fen $fen"; fi
  theirs=$(printf '%s\ngo perft %s\nquit\n' "$pos" "$depth" | "$stockfish" | awk '/^Nodes searched/ { print $3 }')
  t2=$(ms)
  printf '%-10s depth %d  quillmate %11s nodes %6d ms %7.1f Mnps | stockfish %11s nodes %6d ms %7.1f Mnps\n' \
    "$name" "$depth" "$ours" $((t1 - t0)) "$(echo "$ours / ($t1 - $t0 + 1) / 1000" | bc -l)" \
    "$theirs" $((t2 - t1)) "$(echo "$theirs / ($t2 - $t1 + 1) / 1000" | bc -l)"
}
run start startpos 6
run kiwipete "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1" 5
run position4 "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1" 5
run position5 "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8" 5
