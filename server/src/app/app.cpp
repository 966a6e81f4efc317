#include "app/app.hpp"

#include "http/static_files.hpp"

namespace qm::app {

bool App::allow_from_peer(const http::Request& req, const std::string& kind, int limit, std::chrono::seconds window) {
  return role == Role::Local || limiter.allow(kind + "-ip:" + req.peer, limit, window);
}

http::Response App::handle(http::Request& req) {
  if (req.path.rfind("/api/", 0) == 0 || req.path == "/api" || req.path == "/client-errors") return router.match(req)(req);
  if (!client_dir || (req.method != "GET" && req.method != "HEAD")) http::fail(404, "not_found", "Not found.");
  return http::serve_static(*client_dir, req.path);
}

}  // namespace qm::app
