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
  // For counting failures only: whether `limit` were recorded inside `window`, without adding one.
  bool blocked(const std::string& key, int limit, std::chrono::seconds window, Clock::time_point now = Clock::now());
  void record(const std::string& key, Clock::time_point now = Clock::now());
  void reset(const std::string& key);

 private:
  // Under mutex_: the key's attempts still inside `window`.
  std::deque<Clock::time_point>& recent(const std::string& key, std::chrono::seconds window, Clock::time_point now);
  void add(std::deque<Clock::time_point>& hits, Clock::time_point now);

  std::mutex mutex_;
  std::map<std::string, std::deque<Clock::time_point>> hits_;
};

}  // namespace qm::auth
