#pragma once
// Which collections a position question covers, and how its games are filtered, from the query.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "collections/uses.hpp"
#include "db/pg.hpp"
#include "http/message.hpp"
#include "positions/position_query.hpp"

namespace qm::positions {

struct Scope {
  std::vector<std::int64_t> collections;
  std::unordered_map<std::int64_t, std::string> names;  // collection id → name
  Filters filters;
};

// 400 for a query that names no scope or a bad filter, 404 for a collection the user cannot read.
Scope scope_of(db::Connection& c, std::int64_t user_id, const http::Request& req);

struct UsedCollection {
  std::int64_t id;
  std::string name;
  std::optional<std::string> shortName;
  collections::Kind kind;  // from the user's effective uses
};

// The user's collections whose own or defined uses include one of `uses`, outside the Library, by id.
// Without `active_only`, the ones the user switched off too.
std::vector<UsedCollection> collections_for(db::Connection& c, std::int64_t user_id, const std::vector<std::string>& uses,
                                            bool active_only = true);

// Where a player's games are looked for: the user's active collections but repertoires and exercises.
std::vector<UsedCollection> player_collections(db::Connection& c, std::int64_t user_id);

}  // namespace qm::positions
