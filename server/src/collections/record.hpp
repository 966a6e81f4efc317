#pragma once
// Collection records as one user sees them: their role, switches, own uses and tags.
#include <cstdint>
#include <string>
#include <vector>

#include "db/pg.hpp"
#include "http/message.hpp"

namespace qm::collections {

// Every collection the user has a role on, starred first, then by name.
http::Json collections_json(db::Connection& c, std::int64_t user_id);
// One of them; 404 when the user has no role on it.
http::Json collection_json(db::Connection& c, std::int64_t user_id, std::int64_t collection_id);

// Every collection of the server, by name, for a system administrator: role null where they have none.
http::Json all_collections_json(db::Connection& c, std::int64_t admin_id);

// A text[] column read through array_to_json.
std::vector<std::string> text_list(const std::string& json);
// A list as a parameter for `ARRAY(SELECT jsonb_array_elements_text($n::jsonb))`.
std::string json_list(const std::vector<std::string>& items);

}  // namespace qm::collections
