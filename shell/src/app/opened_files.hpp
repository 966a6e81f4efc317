#pragma once
// Files the operating system handed over, waiting for the page to collect them. Each carries the
// ticket the local backend asks for before it reads a file: signed as it arrives, so that a path
// swapped for something else afterwards no longer matches.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "files/file_ticket.hpp"

namespace qm::shell {

class OpenedFiles {
 public:
  explicit OpenedFiles(std::string ticket_key) : key_(std::move(ticket_key)) {}

  // A path that no longer leads to a regular file is dropped: there is nothing left to open.
  void push(const std::vector<std::string>& paths) {
    std::vector<TicketedFile> files;
    for (const std::string& path : paths)
      if (auto file = ticket_file(key_, path)) files.push_back(std::move(*file));
    std::lock_guard lock(mutex_);
    waiting_.insert(waiting_.end(), files.begin(), files.end());
  }
  std::vector<TicketedFile> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(waiting_, {});
  }

 private:
  const std::string key_;
  std::mutex mutex_;
  std::vector<TicketedFile> waiting_;
};

}  // namespace qm::shell
