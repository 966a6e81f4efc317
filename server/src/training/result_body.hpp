#pragma once
// The answers training screens send: checked once here, so the routes store only sound values.
#include <cstdint>
#include <optional>
#include <string>

#include "http/message.hpp"
#include "training/schedule.hpp"

namespace qm::training {

// `success` must be a boolean (400); a missing or non-numeric count is 0, a fraction is floored,
// one outside 0…100,000 is 400. Line coverage only when given.
AttemptResult parse_result(const http::Json& body);

// A line drill's `failedLeafIds` as a PostgreSQL bigint[] literal; none when absent; 400 for
// anything but a list of at most 10,000 node ids.
std::optional<std::string> failed_leaf_ids(const http::Json& body);

// The client's UUID for the answer, lower-cased; a fresh one for clients that send none; 400 for
// anything else.
std::string result_id(const http::Json& body);

// When the answer was given: `at` when it lies within the last 7 days and not before
// `not_before` (the last attempt), else `now`. A malformed `at` is 400.
std::int64_t answered_at(const http::Json& body, std::int64_t now, std::optional<std::int64_t> not_before);

// A drill's or learn run's saved state: an object or null, at most 512 KB written out.
http::Json saved_state(const http::Json& body);

}  // namespace qm::training
