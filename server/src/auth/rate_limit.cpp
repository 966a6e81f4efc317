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

}  // namespace qm::auth
