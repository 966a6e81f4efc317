/*
 * Runs one player-index rebuild at a time on a detached thread. Its progress is kept in a
 * process-wide state that job_state() copies out under the same mutex.
 */
#include "players/index_job.hpp"

#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

#include "log.hpp"

namespace qm::players {

namespace {

std::mutex mutex;
JobState state;

}  // namespace

JobState job_state() {
  std::lock_guard lock(mutex);
  return state;
}

bool start_rebuild(std::vector<std::int64_t> collections, std::function<void(std::int64_t)> rebuild) {
  {
    std::lock_guard lock(mutex);
    if (state.running) return false;
    // Claimed before the thread starts, so a second call in the meantime returns false.
    state.running = true;
  }
  std::thread([collections = std::move(collections), rebuild = std::move(rebuild)] {
    std::optional<std::string> error;
    for (std::int64_t id : collections) {
      try {
        rebuild(id);
      } catch (const std::exception& e) {
        // A failing collection does not stop the others; only the last failure's message is kept.
        error = "Collection " + std::to_string(id) + ": " + e.what();
        log::error("player index rebuild: " + *error);
      }
    }
    std::lock_guard lock(mutex);
    state.running = false;
    state.error = error;
    state.finishedAt = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  }).detach();
  return true;
}

}  // namespace qm::players
