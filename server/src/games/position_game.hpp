#pragma once
// A new game that starts at a position and plays given moves: what a sent position or an
// exercise becomes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.hpp"

namespace qm::games {

// Nothing when the position is no position or a move is not legal where it is played. The
// standard start is written without a starting FEN.
std::optional<Game> game_from_position(std::string_view fen, const std::vector<std::string>& uci_moves, GameHeader header);

}  // namespace qm::games
