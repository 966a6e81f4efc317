#pragma once
// What every route handler can reach: role, database, settings, secrets.
#include <cstdint>
#include <optional>
#include <string>

#include "app/settings.hpp"
#include "auth/rate_limit.hpp"
#include "db/pg.hpp"
#include "http/router.hpp"

namespace qm::imports {
class Jobs;
}
namespace qm::positions {
class PositionIndex;
}

namespace qm::app {

struct App {
  Role role;
  db::Pool& db;
  Settings settings;
  std::string token_secret;
  std::optional<std::string> client_dir;
  auth::RateLimiter limiter;
  http::Router router;
  imports::Jobs* imports = nullptr;  // the imports running in the background
  positions::PositionIndex* positions = nullptr;
  std::uint16_t port = 0;  // where the server listens, once it does
  std::string file_ticket_key = {};  // local: shared with the desktop program, which signs the files it hands over

  // Limits per client address; on the desktop every request comes from this computer, so none apply there.
  bool allow_from_peer(const http::Request& req, const std::string& kind, int limit, std::chrono::seconds window);

  // Routes under /api and /client-errors; everything else is the client's files. The origin
  // headers are the HTTP layer's to add (add_origin_headers), on this answer as on its own.
  http::Response handle(http::Request& req);
};

void add_health_routes(App& app);

}  // namespace qm::app
