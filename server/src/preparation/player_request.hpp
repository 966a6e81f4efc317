#pragma once
// A request about one player: the chosen spellings, their colour, game types and period, and the
// collections their games are looked for in.
#include <cstdint>
#include <functional>
#include <vector>

#include "app/app.hpp"
#include "positions/player_games.hpp"

namespace qm::preparation {

// `player` repeated (at least one, else 400), `color` (white/black/both), `gameTypes`, `sinceYear`.
positions::Filters player_filters(const http::Request& req);

// The user's player collections' indexes, current, while `f` runs.
void with_player_indexes(app::App& app, db::Connection& c, std::int64_t user,
                         const std::function<void(const std::vector<const positions::CollectionIndex*>&)>& f);

// The current calendar year.
int this_year();

}  // namespace qm::preparation
