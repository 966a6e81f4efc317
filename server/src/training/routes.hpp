#pragma once
#include "app/app.hpp"

namespace qm::training {

// /training/games/…: a game's record, attempts, line results, the not-trainable switch and saved
// runs; /training/collections/{id}: a collection's records. Readers of a game may train it.
void add_record_routes(app::App& app);
// /training/today, overview, next-due, activity, external items and the goals log.
void add_summary_routes(app::App& app);

inline void add_routes(app::App& app) {
  add_record_routes(app);
  add_summary_routes(app);
}

}  // namespace qm::training
