#pragma once
// A game's header record: its PGN fields, the caller's role and what the collection is.
#include <cstdint>
#include <optional>

#include "db/pg.hpp"
#include "http/message.hpp"

namespace qm::games {

// With a user, their role and their own uses of the collection; without one (a shared link),
// role "reader" and the collection's uses. 404 when there is no such game.
http::Json header_record(db::Connection& c, std::int64_t game_id, std::optional<std::int64_t> user_id);

}  // namespace qm::games
