#pragma once
// Sliding-window counters kept in memory: enough to blunt password guessing
// and mail flooding from one address or against one account.
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace qm::auth {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  // Records one attempt under `key`; false when `limit` attempts already fell inside `window`.
  bool allow(const std::string& key, int limit, std::chrono::seconds window, Clock::time_point now = Clock::now());
  // Takes back the newest attempt under `key`, for one that turned out not to count.
  void release(const std::string& key);
  void reset(const std::string& key);

 private:
  std::mutex mutex_;
  std::map<std::string, std::deque<Clock::time_point>> hits_;
};

}  // namespace qm::auth
