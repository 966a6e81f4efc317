#pragma once
// Threads for the commands that wait (backend start and stop, dialogs), kept so that none
// outlives what it uses: the owner joins them before that goes away.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qm::shell {

class WorkerThreads {
 public:
  WorkerThreads() = default;
  ~WorkerThreads() { join_all(); }
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  void start(std::function<void()> work);
  // Returns once every thread started so far has finished.
  void join_all();

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::mutex mutex_;
  std::vector<Worker> workers_;
};

}  // namespace qm::shell
