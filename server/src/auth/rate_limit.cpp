#include "auth/rate_limit.hpp"

namespace qm::auth {

namespace {
// A recorded failure is looked at for no window longer than this.
constexpr std::chrono::hours LongestWindow{1};
}  // namespace

std::deque<RateLimiter::Clock::time_point>& RateLimiter::recent(const std::string& key, std::chrono::seconds window, Clock::time_point now) {
  auto& q = hits_[key];
  while (!q.empty() && now - q.front() >= window) q.pop_front();
  return q;
}

void RateLimiter::add(std::deque<Clock::time_point>& hits, Clock::time_point now) {
  hits.push_back(now);
  // Forget idle keys now and then so the map does not grow without end.
  if (hits_.size() > 100000) std::erase_if(hits_, [&](auto& kv) { return kv.second.empty() || now - kv.second.back() >= LongestWindow; });
}

bool RateLimiter::allow(const std::string& key, int limit, std::chrono::seconds window, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  auto& q = recent(key, window, now);
  if (int(q.size()) >= limit) return false;
  add(q, now);
  return true;
}

bool RateLimiter::blocked(const std::string& key, int limit, std::chrono::seconds window, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  auto it = hits_.find(key);
  if (it == hits_.end()) return false;
  while (!it->second.empty() && now - it->second.front() >= window) it->second.pop_front();
  return int(it->second.size()) >= limit;
}

void RateLimiter::record(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  add(hits_[key], now);
}

void RateLimiter::reset(const std::string& key) {
  std::lock_guard lock(mutex_);
  hits_.erase(key);
}

}  // namespace qm::auth
