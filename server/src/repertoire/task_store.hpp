#pragma once
// Repertoire tasks as rows: every kind made under its unique key, so making one again changes
// nothing but a deviation's count of games.
#include <cstdint>
#include <string>
#include <vector>

#include "db/pg.hpp"
#include "http/message.hpp"

namespace qm::repertoire {

// A condition on a game row: not a task's working game. Those are copies made to work on a task,
// and comparing them again would count their games twice.
constexpr const char* NotWorkingCopy = "id NOT IN (SELECT work_game_id FROM repertoire_tasks WHERE work_game_id IS NOT NULL)";

struct ReviewTask {
  std::int64_t repertoire = 0, game = 0;
  http::Json payload;
};

struct DeviationTask {
  bool mine = true;
  std::int64_t repertoire = 0, game = 0;
  std::uint64_t hash = 0;
  std::string move;  // UCI
  http::Json payload;
};

struct Stored {
  std::int64_t created = 0, deviationsCreated = 0, deviationsBumped = 0;
};

Stored store_tasks(db::Connection& c, std::int64_t user, const std::vector<ReviewTask>& reviews, const std::vector<DeviationTask>& deviations);

// Lines failed in a drill: one open task per user and game gathers them.
// `leaves` is a PostgreSQL bigint[] literal.
void add_failed_lines(db::Connection& c, std::int64_t user, std::int64_t game, const std::string& leaves);

}  // namespace qm::repertoire
