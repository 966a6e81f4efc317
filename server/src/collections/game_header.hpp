#pragma once
// A game's header as the game rows keep it, and the rules for changing it from JSON.
#include <optional>
#include <string>
#include <vector>

#include "game/game.hpp"
#include "http/message.hpp"

namespace qm::collections {

// The PGN header plus what the server keeps beside it.
struct GameFields {
  GameHeader header;
  std::optional<std::string> gameType;
};

constexpr const char* GameTypes[] = {"classical", "rapid", "blitz", "bullet", "correspondence"};

// Applies the editable fields present in `body` (text trimmed; null or blank clears). Returns the
// names applied. Throws 400 for a wrong type or value: Elo outside 0..4000, unknown result or speed,
// a date not "YYYY.MM.DD" with "??" for unknown parts, an ECO code that is not a letter A-E and two digits.
std::vector<std::string> apply_header_fields(const http::Json& body, GameFields& fields);

// The named fields as JSON (all editable ones when `names` is empty).
http::Json header_json(const GameFields& fields, const std::vector<std::string>& names = {});

bool valid_game_date(const std::string& date);

}  // namespace qm::collections
