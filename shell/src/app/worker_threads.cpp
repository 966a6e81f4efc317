#include "app/worker_threads.hpp"

#include <utility>

namespace qm::shell {

void WorkerThreads::start(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  // Finished ones have nothing left to run; joining them keeps the list short over a long session.
  std::erase_if(workers_, [](Worker& w) {
    bool done = w.done->load();
    if (done) w.thread.join();
    return done;
  });
  auto done = std::make_shared<std::atomic<bool>>(false);
  workers_.push_back({std::thread([work = std::move(work), done] {
                        work();
                        done->store(true);
                      }),
                      done});
}

void WorkerThreads::join_all() {
  std::vector<Worker> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (Worker& w : workers) w.thread.join();
}

}  // namespace qm::shell
