#pragma once
// Every way out of the program: a running backend gets its "shutdown" and up to its grace on a
// thread of its own, so the window keeps answering meanwhile, and the program ends after.
#include <chrono>
#include <functional>
#include <thread>

#include "backend/local_backend.hpp"

namespace qm::shell {

class ExitPath {
 public:
  // `quit` ends the program; it is called once, from the stopping thread when there is a backend
  // to stop, so it must be safe to call from any thread.
  ExitPath(LocalBackend& backend, std::function<void()> quit, std::chrono::milliseconds grace);
  // Waits for the stopping thread.
  ~ExitPath();
  ExitPath(const ExitPath&) = delete;
  ExitPath& operator=(const ExitPath&) = delete;

  // From the main thread. True while the program waits for the backend; a second request
  // meanwhile (a second close, another SIGTERM) changes nothing.
  bool request();

 private:
  LocalBackend& backend_;
  const std::function<void()> quit_;
  const std::chrono::milliseconds grace_;
  bool requested_ = false;
  std::thread stopping_;
};

}  // namespace qm::shell
