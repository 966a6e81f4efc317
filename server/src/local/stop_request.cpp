/*
 * One mutex guards the stop flag and the tracked process ids, so request() and track() cannot
 * interleave: a program is either killed by the request or refused by track().
 */
#include "local/stop_request.hpp"

#include <signal.h>

namespace qm::local {

void StopRequest::request() {
  std::lock_guard lock(mutex_);
  if (requested_) return;
  requested_ = true;
  for (pid_t pid : programs_) kill(pid, SIGKILL);
  requested_changed_.notify_all();
}

bool StopRequest::requested() const {
  std::lock_guard lock(mutex_);
  return requested_;
}

void StopRequest::check() const {
  if (requested()) throw Stopped();
}

void StopRequest::wait() {
  std::unique_lock lock(mutex_);
  // The predicate also returns at once when the stop came before the wait.
  requested_changed_.wait(lock, [this] { return requested_; });
}

bool StopRequest::track(pid_t pid) {
  std::lock_guard lock(mutex_);
  if (requested_) return false;
  programs_.insert(pid);
  return true;
}

void StopRequest::untrack(pid_t pid) {
  std::lock_guard lock(mutex_);
  programs_.erase(pid);
}

}  // namespace qm::local
