/*
 * Finds the games that reach a repertoire with a breadth-first walk over its positions from the
 * standard start. `at` holds, per game, the hash the game is expected at next. An index entry
 * counts only on the main line and when it matches that hash. Each game is decided once, by going
 * past the move limit or by playing on past a line's end. A game that leaves earlier is dropped.
 */
#include "repertoire/index_match.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "chess/movegen.hpp"
#include "chess/position.hpp"

namespace qm::repertoire {

std::vector<std::int64_t> games_reaching(const positions::CollectionIndex& index, const RepertoirePositions& rep, int moves) {
  std::vector<std::int64_t> out;
  const Position start = Position::start();
  // Without the start position in the repertoire, no game can be inside it.
  if (!rep.find(start.hash())) return out;
  // Where each game stands inside the repertoire; 0 once it is decided.
  std::vector<std::uint64_t> at(index.games.size(), start.hash());
  struct Place {
    Position pos;
    bool moved;  // a move was played inside to get here
  };
  std::vector<Place> level{{start, false}};
  while (!level.empty()) {
    std::vector<Place> next;
    std::unordered_set<std::uint64_t> queued;
    for (const Place& place : level) {
      const std::uint64_t hash = place.pos.hash();
      const RepertoireMoves& here = *rep.find(hash);
      // Past once the fullmove number exceeds the limit: with moves 10, the position after Black's
      // tenth move is numbered 11.
      const bool past = place.pos.fullmove_number() > moves;
      MoveList legal;
      generate_legal(place.pos, legal);
      std::unordered_map<std::uint8_t, std::uint64_t> child_of;  // 0: the move leads outside
      index.visit(hash, [&](const positions::Entry& e) {
        // Skips side lines and games not expected here, such as a later visit of the same
        // position.
        if (!e.main || at[e.game] != hash) return;
        at[e.game] = 0;
        const positions::GameFacts& g = index.games[e.game];
        if (g.dead) return;
        if (past) return out.push_back(g.id);
        // A stored move index beyond the legal moves also ends the game without a match.
        if (e.move == NoNextMove || e.move >= legal.size) return;  // ended inside too early
        if (here.moves.empty()) {
          if (place.moved) out.push_back(g.id);  // played on past a line's end
          return;
        }
        // Each move index is played once per position and shared by every game choosing it. 0
        // marks a move that leads outside the repertoire.
        auto [it, fresh] = child_of.try_emplace(e.move, 0);
        if (fresh) {
          Position child = place.pos;
          StateInfo st;
          child.do_move(legal.moves[e.move], st);
          if (rep.find(child.hash())) {
            it->second = child.hash();
            // Transpositions reach one child from several parents, and `queued` enqueues it only
            // once per level.
            if (queued.insert(child.hash()).second) next.push_back({child, true});
          }
        }
        at[e.game] = it->second;
      });
    }
    level = std::move(next);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace qm::repertoire
