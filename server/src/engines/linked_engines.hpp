#pragma once
// Engines installed on the desktop's computer and linked by its users, kept in PostgreSQL.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/pg.hpp"
#include "engines/uci_lines.hpp"
#include "http/message.hpp"

namespace qm::engines {

struct LinkedEngine {
  std::int64_t id = 0;
  std::string path;
  std::string name;
  std::vector<UciOption> options;
  http::Json values;  // option name → value
  http::Json search;  // { kind, value }
  bool shared = false;
};

http::Json option_json(const UciOption& o);

std::vector<LinkedEngine> linked_engines(db::Connection& c, std::int64_t user);
std::optional<LinkedEngine> linked_engine(db::Connection& c, std::int64_t user, std::int64_t id);
// Nothing when the user already linked that path.
std::optional<std::int64_t> link_engine(db::Connection& c, std::int64_t user, const std::string& path, const std::string& name,
                                        const std::vector<UciOption>& options, const http::Json& values);

// The settings a user may store for the engine: each value checked against the option it names.
// Throws ApiError 400 naming the first one that is not valid.
http::Json checked_values(const LinkedEngine& engine, const http::Json& values);
http::Json checked_search(const http::Json& search);

// The value as the engine reads it in a "setoption" line.
std::string value_text(const http::Json& value);

// The computer's own Stockfish, linked once for each user so that an unlink sticks.
void offer_native_engine(db::Pool& pool, std::int64_t user);

}  // namespace qm::engines
