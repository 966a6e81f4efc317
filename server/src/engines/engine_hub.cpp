#include "engines/engine_hub.hpp"

#include "engines/engine_process.hpp"
#include "engines/engine_session.hpp"

namespace qm::engines {

EngineHub::EngineHub(app::App& app) : app(app), engines(server_engines(app.settings, app.role)), caps(engine_caps(app.settings, app.role)) {}

EngineHub::~EngineHub() { stop_all(); }

http::SocketRoute EngineHub::route() {
  return [this](const http::Request& head, std::shared_ptr<http::WebSocket> socket) {
    auto session = std::make_shared<EngineSession>(*this, std::move(socket));
    session->begin(head);
    return session;
  };
}

bool EngineHub::take_place(std::int64_t user) {
  std::lock_guard lock(mutex_);
  if (running_ >= caps.per_server || per_user_[user] >= caps.per_user) return false;
  ++running_;
  ++per_user_[user];
  return true;
}

void EngineHub::give_back_place(std::int64_t user) {
  std::lock_guard lock(mutex_);
  --running_;
  if (--per_user_[user] == 0) per_user_.erase(user);
}

void EngineHub::started(pid_t pid) {
  std::lock_guard lock(mutex_);
  alive_.insert(pid);
}

bool EngineHub::claim_end(pid_t pid) {
  std::lock_guard lock(mutex_);
  return alive_.erase(pid) == 1;
}

void EngineHub::stop_all() {
  blocking.join();
  std::lock_guard lock(mutex_);
  for (pid_t pid : alive_) kill_engine(pid);
  alive_.clear();
}

}  // namespace qm::engines
