#pragma once
// Who may do what with a collection and the games in it.
#include <cstdint>
#include <optional>
#include <string>

#include "collections/roles.hpp"
#include "db/pg.hpp"

namespace qm::collections {

// A positive id in decimal digits without a leading zero; none for anything else.
std::optional<std::int64_t> parse_id(const std::string& text);
// An id from a path segment; 404 for anything but digits, since no such thing exists.
std::int64_t path_id(const std::string& text);

std::optional<Role> role_on(db::Connection& c, std::int64_t user_id, std::int64_t collection_id);

// The caller's role when it is at least `needed`. Without any role the collection does not
// exist for them (404); with a weaker one the answer is 403.
Role require_role(db::Connection& c, std::int64_t user_id, std::int64_t collection_id, Role needed);

// The collection holding a game, once the caller is known to have `needed` on it (404 as above).
std::int64_t require_game_role(db::Connection& c, std::int64_t user_id, std::int64_t game_id, Role needed);

}  // namespace qm::collections
