#pragma once
// Files the operating system handed over, waiting for the page to collect them.
#include <mutex>
#include <string>
#include <vector>

namespace qm::shell {

class OpenedFiles {
 public:
  void push(const std::vector<std::string>& paths) {
    std::lock_guard lock(mutex_);
    waiting_.insert(waiting_.end(), paths.begin(), paths.end());
  }
  std::vector<std::string> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(waiting_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> waiting_;
};

}  // namespace qm::shell
