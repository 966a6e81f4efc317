#pragma once
// The training goals inside a user's preferences, and the log of their changes.
#include <cstdint>
#include <string>

#include "db/pg.hpp"
#include "http/message.hpp"

namespace qm::training {

// The user's goals, normalised.
http::Json read_goals(db::Connection& c, std::int64_t user);

// Normalises `preferences.trainingGoals` in place before they are stored (absent goals stay
// absent and read as the defaults) and logs a change from what was stored, with its author and source.
void normalize_stored_goals(db::Connection& c, std::int64_t user, http::Json& preferences, std::int64_t author, const std::string& source);

// Normalises goals read back from storage; an old record that normalising changes is written
// back, so ids made for it stay the same on every later read.
void settle_read_goals(db::Connection& c, std::int64_t user, http::Json& preferences);

}  // namespace qm::training
