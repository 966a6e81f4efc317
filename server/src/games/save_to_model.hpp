#pragma once
// A game copied into a repertoire's model games, which its admins may create on the way.
#include <cstdint>
#include <optional>

#include "db/pg.hpp"
#include "http/message.hpp"

namespace qm::games {

// Into the model games of `repertoire`, or of the game's own collection. Answers gameId,
// targetId, targetName, already (an equal game was there) and created (the collection is new).
http::Json save_to_model(db::Connection& c, std::int64_t user, std::int64_t game, std::optional<std::int64_t> repertoire);

}  // namespace qm::games
