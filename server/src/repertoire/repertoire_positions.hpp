#pragma once
// A repertoire as the comparison needs it: every position of every line of its games, each with
// the moves the repertoire plays there and one game that covers it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/encoding.hpp"

namespace qm::repertoire {

struct RepertoireMoves {
  std::vector<std::uint8_t> moves;  // indexes among the position's legal moves; none at a line's end
  std::int64_t game = 0;            // the first game reaching the position
};

class RepertoirePositions {
 public:
  // Every step of the game, side lines included: they are as much the repertoire as the main line.
  void add_game(std::int64_t game, const std::vector<PositionStep>& steps);
  const RepertoireMoves* find(std::uint64_t hash) const {
    const auto it = map_.find(hash);
    return it == map_.end() ? nullptr : &it->second;
  }
  std::size_t size() const { return map_.size(); }

 private:
  std::unordered_map<std::uint64_t, RepertoireMoves> map_;
};

}  // namespace qm::repertoire
