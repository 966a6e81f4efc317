#include "chess/eco_positions.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "chess/position.hpp"

namespace qm {

namespace {

// Not constexpr: evaluating 3,608 rows at compile time exceeds clang's step limit.
const EcoOpening Openings[] = {
#include "chess/eco_positions.inc"
};

// Hashes of the table's positions, sorted, built once: the same hashes games are indexed by.
const std::vector<std::pair<std::uint64_t, const EcoOpening*>>& by_hash() {
  static const auto table = [] {
    std::vector<std::pair<std::uint64_t, const EcoOpening*>> rows;
    rows.reserve(std::size(Openings));
    for (const EcoOpening& opening : Openings)
      if (auto pos = Position::from_fen(std::string(opening.key) + " 0 1")) rows.emplace_back(pos->hash(), &opening);
    std::sort(rows.begin(), rows.end());
    return rows;
  }();
  return table;
}

}  // namespace

const EcoOpening* eco_opening_at(std::uint64_t position_hash) {
  const auto& rows = by_hash();
  auto it = std::lower_bound(rows.begin(), rows.end(), std::pair{position_hash, static_cast<const EcoOpening*>(nullptr)});
  return it != rows.end() && it->first == position_hash ? it->second : nullptr;
}

}  // namespace qm
