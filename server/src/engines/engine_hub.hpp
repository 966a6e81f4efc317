#pragma once
// Engine sessions over WebSockets: who may start one, how many run, and the engines still
// alive when the server stops.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <mutex>
#include <set>

#include <boost/asio/thread_pool.hpp>

#include "app/app.hpp"
#include "engines/engine_catalogue.hpp"
#include "http/web_socket.hpp"

namespace qm::engines {

class EngineHub {
 public:
  explicit EngineHub(app::App& app);
  ~EngineHub();

  http::SocketRoute route();
  // Kills every engine left; the sockets are the HTTP server's to close first.
  void stop_all();

  app::App& app;
  const std::vector<ServerEngine> engines;
  const EngineCaps caps;
  // Sign-in checks and starting programs block: they run here, off the sockets' thread, and on
  // a thread that lives as long as the server (a child dies with the thread that started it).
  boost::asio::thread_pool blocking{1};

  // The engine a socket names for `user`: one of the server's, or one the user linked. Blocks.
  std::optional<ServerEngine> resolve(std::int64_t user, const std::string& param);

  // A place for one more engine of `user`; false past a cap.
  bool take_place(std::int64_t user);
  void give_back_place(std::int64_t user);
  void started(pid_t pid);
  // True for the one caller that takes the engine's end on itself; the pid is then theirs to reap.
  bool claim_end(pid_t pid);

 private:
  std::mutex mutex_;
  int running_ = 0;
  std::map<std::int64_t, int> per_user_;
  std::set<pid_t> alive_;
};

}  // namespace qm::engines
