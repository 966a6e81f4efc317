#include "http/connection_limits.hpp"

#include <sys/resource.h>

#include <algorithm>

namespace qm::http {

std::chrono::seconds body_deadline(std::uint64_t bytes) {
  constexpr std::uint64_t SlowestBytesPerSecond = 32 * 1024;
  return HeaderDeadline + std::chrono::seconds(bytes / SlowestBytesPerSecond);
}

std::uint64_t connection_cap(std::uint64_t descriptors) {
  // Past this many, memory per connection matters more than descriptors.
  constexpr std::uint64_t Most = 16384;
  return std::clamp<std::uint64_t>(descriptors / 2, 1, Most);
}

std::uint64_t raise_descriptor_limit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  return limit.rlim_cur;  // RLIM_INFINITY reads as the largest number, which is right
}

}  // namespace qm::http
