#pragma once
// Questions put to the position indexes of a scope: what was played from a position, by whom,
// with what results, and which games reached it. Pure over the indexes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "positions/collection_index.hpp"

namespace qm::positions {

enum class Side { White, Black, Both };

struct Filters {
  bool anyLine = false;                // positions inside side lines count too
  std::optional<std::vector<Speed>> speeds;
  int minElo = 0;                      // both players rated at least this
  int sinceYear = 0;
  std::vector<std::string> players;    // spellings of one player: the name rule matches the rest
  Side playerSide = Side::Both;
  std::string playerSearch;            // part of a name
  Side searchSide = Side::Both;
};

struct GameRef {
  const CollectionIndex* index = nullptr;
  std::uint32_t ordinal = 0;
  const GameFacts& facts() const { return index->games[ordinal]; }
};

struct TopPlayer {
  std::string name;
  int elo;
};

struct MoveStats {
  std::uint8_t move = 0;
  std::int64_t count = 0, white = 0, draws = 0, black = 0;
  std::uint32_t firstYear = 0, lastYear = 0;
  std::vector<TopPlayer> topClassical, topRapidBlitz;
  std::vector<GameRef> topGames;
};

struct PositionStats {
  std::int64_t total = 0, white = 0, draws = 0, black = 0;
  std::vector<MoveStats> moves;  // most played first
};

PositionStats position_stats(const std::vector<const CollectionIndex*>& indexes, std::uint64_t hash, bool white_to_move,
                             const Filters& filters);

// A game at the position and the move it plays from there (NoNextMove at a line's end).
struct GameAt {
  GameRef game;
  std::uint8_t move;
};

// Every game reaching the position once, with its main-line move where it has one. With
// `every_move`, one row per different move a game plays from there (repertoire trees branch).
std::vector<GameAt> games_at(const std::vector<const CollectionIndex*>& indexes, std::uint64_t hash, const Filters& filters,
                             bool every_move = false);

// The filters that need no names: speed, ratings, year; dead records never pass.
bool passes(const GameFacts& g, const Filters& f);

}  // namespace qm::positions
