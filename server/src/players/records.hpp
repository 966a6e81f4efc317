#pragma once
// Player records as PostgreSQL keeps them: identity, ratings and aliases.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/pg.hpp"
#include "http/message.hpp"

namespace qm::players {

struct Record {
  std::int64_t id = 0;
  std::string name;
  std::optional<std::int64_t> fideId;
  http::Json json;  // the record's fields as answered, aliases included
  std::vector<std::string> names;  // the name and every alias: the spellings its games go by
};

// 404 when there is no such record.
Record load_record(db::Connection& c, std::int64_t id);
std::optional<Record> record_by_fide(db::Connection& c, std::int64_t fide_id);

// Records whose name or alias has the query's words, or whose FIDE id starts with its digits.
http::Json search_records(db::Connection& c, const std::string& query, int limit);

}  // namespace qm::players
