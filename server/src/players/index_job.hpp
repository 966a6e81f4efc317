#pragma once
// The player index's rebuild, run in the background: the position indexes of the collections
// are built again from their games, and the player rows with them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm::players {

struct JobState {
  bool running = false;
  std::optional<std::string> error;  // of the last run that failed, until one succeeds
  std::optional<std::int64_t> finishedAt;  // milliseconds since the epoch
};

JobState job_state();

// Starts `rebuild` for each collection on a thread of its own; false when a run is under way.
bool start_rebuild(std::vector<std::int64_t> collections, std::function<void(std::int64_t)> rebuild);

}  // namespace qm::players
