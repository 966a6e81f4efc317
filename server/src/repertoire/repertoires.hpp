#pragma once
// Which collections are a user's repertoires, and the ids bodies carry.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/pg.hpp"
#include "http/message.hpp"
#include "repertoire/repertoire_positions.hpp"

namespace qm::repertoire {

struct Repertoire {
  std::int64_t id = 0;
  std::string name;
  std::optional<std::string> shortName;
  bool white = false, black = false;
  std::shared_ptr<const RepertoirePositions> positions;
};

// A collection the user reads, as a repertoire: 404 when unreadable, 400 when not a repertoire.
Repertoire repertoire_for(db::Connection& c, std::int64_t user, std::int64_t collection);
// The user's active repertoires, leaving out `except`.
std::vector<Repertoire> active_repertoires(db::Connection& c, std::int64_t user, std::int64_t except);

// An id given as a string of digits or a number; 400 otherwise.
std::int64_t body_id(const http::Json& body, const char* key);

// The user's stored preferences.
http::Json preferences_of(db::Connection& c, std::int64_t user);

}  // namespace qm::repertoire
