/*
 * Runs each import on its own thread with its own database connection, bounded by a counted pool
 * of slots guarded by slots_mutex_ and slot_free_. start and resume_checks add Job entries under
 * mutex_. Each thread waits for a slot, works, gives the slot back, and sets done last; a later
 * start joins and drops finished threads. stop sets stopping_, which makes waiting threads give up
 * and is the flag running imports and checks are passed, then joins every thread.
 */
#include "imports/jobs.hpp"

#include "http/message.hpp"
#include "log.hpp"
#include "repertoire/import_check.hpp"

namespace qm::imports {

Jobs::Jobs(std::string conninfo, std::filesystem::path folder, positions::PositionIndex& positions, std::size_t running)
    : conninfo_(std::move(conninfo)), folder_(std::move(folder)), positions_(positions), max_running_(running) {
  std::error_code ec;
  // Errors from removing the old folder are ignored, for instance when it does not exist yet;
  // create_directories throws if the folder cannot be made.
  std::filesystem::remove_all(folder_, ec);
  std::filesystem::create_directories(folder_);
}

Jobs::~Jobs() { stop(); }

// Called with mutex_ held. done is the thread's last step, so join waits at most for the thread to
// return.
void Jobs::reap() {
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if (!(*it)->done) {
      ++it;
      continue;
    }
    (*it)->thread.join();
    it = jobs_.erase(it);
  }
}

void Jobs::start(ImportTask task, bool owned_file) {
  std::lock_guard lock(mutex_);
  if (stopping_) http::fail(503, "shutting_down", "The server is shutting down.");
  reap();
  auto job = std::make_unique<Job>();
  Job* raw = job.get();
  // raw stays valid because jobs_ owns the Job until reap or stop has joined this thread.
  raw->thread = std::thread([this, raw, task = std::move(task), owned_file] {
    // Stopped while waiting: the log stays "running" and the next start marks it failed.
    if (take_slot()) {
      try {
        db::Connection c(conninfo_);
        auto building = positions_.start_import(c, task.collectionId, task.importId);
        // The index_positions callback finishes the index built during the import, or, when none
        // was started, refreshes the collection's index.
        run_import(c, task, stopping_, building.get(), [&] {
          if (building)
            positions_.finish_import(c, task.collectionId, std::move(building));
          else
            positions_.refresh(c, task.collectionId);
        });
        // Runs only if run_import returned normally; an exception skips to the log line below.
        repertoire::run_import_check(c, task.importId, stopping_);
      } catch (const std::exception& e) {
        // Without a connection the log cannot be closed; the next start marks it failed.
        log::error("import " + std::to_string(task.importId) + ": " + e.what());
      }
      give_slot();
    }
    // The owned file is removed even when no slot was taken because the server stopped.
    if (owned_file) {
      std::error_code ec;
      std::filesystem::remove(task.file.path, ec);
    }
    raw->done = true;
  });
  jobs_.push_back(std::move(job));
}

// Each check found gets its own thread and waits for a slot like an import.
void Jobs::resume_checks() {
  db::Connection c(conninfo_);
  const auto r = c.exec("SELECT id FROM imports WHERE status = 'running' AND check_cursor IS NOT NULL ORDER BY id");
  std::lock_guard lock(mutex_);
  for (int i = 0; i < r.rows(); ++i) {
    const std::int64_t id = r.int64(i, 0);
    auto job = std::make_unique<Job>();
    Job* raw = job.get();
    raw->thread = std::thread([this, raw, id] {
      if (take_slot()) {
        try {
          db::Connection c(conninfo_);
          repertoire::run_import_check(c, id, stopping_);
        } catch (const std::exception& e) {
          log::error("import " + std::to_string(id) + ": the repertoire check stopped: " + e.what());
        }
        give_slot();
      }
      raw->done = true;
    });
    jobs_.push_back(std::move(job));
  }
}

bool Jobs::full() {
  std::lock_guard lock(slots_mutex_);
  return running_ >= max_running_;
}

bool Jobs::take_slot() {
  std::unique_lock lock(slots_mutex_);
  slot_free_.wait(lock, [this] { return stopping_ || running_ < max_running_; });
  if (stopping_) return false;
  ++running_;
  return true;
}

void Jobs::give_slot() {
  {
    std::lock_guard lock(slots_mutex_);
    --running_;
  }
  slot_free_.notify_one();
}

// stopping_ is set under slots_mutex_ so a thread in take_slot cannot check the predicate and then
// miss this wakeup.
void Jobs::stop() {
  {
    std::lock_guard lock(slots_mutex_);
    stopping_ = true;
  }
  slot_free_.notify_all();
  // Joining under mutex_ holds off start, which afterwards sees stopping_ and answers 503.
  std::lock_guard lock(mutex_);
  for (auto& job : jobs_) job->thread.join();
  jobs_.clear();
}

}  // namespace qm::imports
