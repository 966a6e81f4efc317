#include "auth/rate_limit.hpp"

namespace qm::auth {

bool RateLimiter::allow(const std::string& key, int limit, std::chrono::seconds window, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  auto& q = hits_[key];
  while (!q.empty() && now - q.front() >= window) q.pop_front();
  if (int(q.size()) >= limit) return false;
  q.push_back(now);
  // Forget idle keys now and then so the map does not grow without end.
  if (hits_.size() > 100000) std::erase_if(hits_, [&](auto& kv) { return kv.second.empty() || now - kv.second.back() >= window; });
  return true;
}

void RateLimiter::release(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (auto it = hits_.find(key); it != hits_.end() && !it->second.empty()) it->second.pop_back();
}

void RateLimiter::reset(const std::string& key) {
  std::lock_guard lock(mutex_);
  hits_.erase(key);
}

}  // namespace qm::auth
