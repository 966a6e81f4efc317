/*
 * The first request either calls quit at once, when there is no backend, or starts the single
 * thread that stops the backend and then calls quit.
 */
#include "backend/exit_path.hpp"

#include <utility>

namespace qm::shell {

ExitPath::ExitPath(LocalBackend& backend, std::function<void()> quit, std::chrono::milliseconds grace)
    : backend_(backend), quit_(std::move(quit)), grace_(grace) {}

ExitPath::~ExitPath() {
  if (stopping_.joinable()) stopping_.join();
}

bool ExitPath::request() {
  // Later requests call nothing and only report whether a stopping thread was started.
  if (requested_) return stopping_.joinable();
  requested_ = true;
  std::optional<RunningBackend> running = backend_.take_for_exit();
  if (!running) {
    quit_();
    return false;
  }
  stopping_ = std::thread([this, running = std::move(*running)]() mutable {
    stop_backend_child(running, grace_);
    quit_();
  });
  return true;
}

}  // namespace qm::shell
