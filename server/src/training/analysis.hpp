#pragma once
// Work on one's own games counts as training ("analysis"): a game of a collection the user keeps
// as My games, created or edited by them, counts once a day however often it is revisited.
#include <cstdint>

#include "db/pg.hpp"
#include "http/message.hpp"

namespace qm::training {

// Called inside the creating or editing transaction; imports do not call it.
void note_analysis(db::Connection& c, const http::Request& req, std::int64_t user, std::int64_t game);

}  // namespace qm::training
