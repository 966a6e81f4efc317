#pragma once
// Tasks as the client reads them, one list query for every view.
#include <cstdint>
#include <optional>
#include <string>

#include "db/pg.hpp"
#include "http/message.hpp"

namespace qm::repertoire {

// The user's tasks: `where` is a condition on t (parameters from $2), `order` an ORDER BY list.
http::Json tasks_json(db::Connection& c, std::int64_t user, const std::string& where, const std::vector<db::Param>& params, const std::string& order,
                      int limit);
// One task of the user's; 404 for anyone else's.
http::Json task_json(db::Connection& c, std::int64_t user, std::int64_t id);

// ORDER BY for a sort key and direction; nothing for an unknown key.
std::optional<std::string> task_order(const std::string& key, bool ascending);

}  // namespace qm::repertoire
