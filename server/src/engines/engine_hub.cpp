/*
 * Holds the engine list and caps, routes each engine WebSocket to a new EngineSession, and keeps
 * the bookkeeping that sessions share. One mutex guards the running counts, per server and per
 * user, and the set of live pids. A session takes a place before spawning, registers the pid with
 * started, and the first claim_end for a pid wins the right to kill and reap it. stop_all kills
 * whatever is still unclaimed.
 */
#include "engines/engine_hub.hpp"

#include <algorithm>

#include "collections/access.hpp"
#include "engines/engine_process.hpp"
#include "engines/linked_engines.hpp"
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

std::optional<ServerEngine> EngineHub::resolve(std::int64_t user, const std::string& param) {
  // In the Local role a "local:" prefix names a linked engine by its id; the 6 skips the prefix.
  if (app.role == app::Role::Local && param.starts_with("local:")) {
    const auto id = collections::parse_id(param.substr(6));
    if (!id) return std::nullopt;
    const auto linked = app.db.read([&](db::Connection& c) { return linked_engine(c, user, *id); });
    if (!linked) return std::nullopt;  // none, or another user's: alike
    // Sized by the user's own settings, so its memory cap follows them.
    const auto setting = [&](const char* name, int fallback) {
      const auto v = linked->values.find(name);
      // Only integer values count, capped at 1 << 20; anything else takes the fallback, so a
      // linked engine with no Hash value gets 16.
      return v != linked->values.end() && v->is_number_integer() ? int(std::min<long long>(v->get<long long>(), 1 << 20)) : fallback;
    };
    ServerEngine e{param, linked->path, setting("Threads", 1), setting("Hash", 16), true, {}};
    for (const auto& [name, value] : linked->values.items()) e.values.emplace_back(name, value_text(value));
    return e;
  }
  // Any other parameter must match one of the server's engine ids exactly.
  const auto found = std::find_if(engines.begin(), engines.end(), [&](const ServerEngine& e) { return e.id == param; });
  if (found == engines.end()) return std::nullopt;
  return *found;
}

bool EngineHub::take_place(std::int64_t user) {
  std::lock_guard lock(mutex_);
  // The server cap is checked first; a caller past either cap gets false and nothing is counted.
  if (running_ >= caps.per_server || per_user_[user] >= caps.per_user) return false;
  ++running_;
  ++per_user_[user];
  return true;
}

void EngineHub::give_back_place(std::int64_t user) {
  std::lock_guard lock(mutex_);
  --running_;
  // Users at zero are erased, so the map holds only users with running engines.
  if (--per_user_[user] == 0) per_user_.erase(user);
}

void EngineHub::started(pid_t pid) {
  std::lock_guard lock(mutex_);
  alive_.insert(pid);
}

bool EngineHub::claim_end(pid_t pid) {
  std::lock_guard lock(mutex_);
  // Only the first caller for a pid gets true.
  return alive_.erase(pid) == 1;
}

void EngineHub::stop_all() {
  // Waits for queued blocking work first, so a spawn still under way has registered its pid before
  // the kills.
  blocking.join();
  std::lock_guard lock(mutex_);
  for (pid_t pid : alive_) kill_engine(pid);
  alive_.clear();
}

}  // namespace qm::engines
