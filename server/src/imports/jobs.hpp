#pragma once
// The imports running in this process: one thread and one database connection each.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "imports/import_job.hpp"
#include "positions/position_index.hpp"

namespace qm::imports {

class Jobs {
 public:
  // `folder` holds uploads while they are imported; whatever an earlier process left there is removed.
  // Each import ends by bringing its collection's position index up to date.
  // At most `running` imports run at once; the rest wait their turn.
  Jobs(std::string conninfo, std::filesystem::path folder, positions::PositionIndex& positions, std::size_t running);
  // Stops every import and waits for it.
  ~Jobs();
  Jobs(const Jobs&) = delete;
  Jobs& operator=(const Jobs&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  // Runs the import in the background. With `owned_file` the file is the import's to remove when it ends.
  void start(ImportTask task, bool owned_file);
  // Goes on with the repertoire checks that a stopped server left due.
  void resume_checks();
  // Whether a new import would wait for a running one to end.
  bool full();
  // Asks every import to stop after its current game, and waits for them to close their logs.
  void stop();

 private:
  struct Job {
    std::thread thread;
    std::atomic<bool> done{false};
  };
  void reap();
  // Waits for one of the running slots; false when the server stops first.
  bool take_slot();
  void give_slot();

  std::string conninfo_;
  std::filesystem::path folder_;
  positions::PositionIndex& positions_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  // Each running import holds a database connection and a core: the rest wait their turn.
  const std::size_t max_running_;
  std::mutex slots_mutex_;
  std::condition_variable slot_free_;
  std::size_t running_ = 0;
  std::list<std::unique_ptr<Job>> jobs_;
};

}  // namespace qm::imports
