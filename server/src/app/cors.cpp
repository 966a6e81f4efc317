#include "app/cors.hpp"

namespace qm::app {

std::optional<std::string> allowed_origin(Role role, const std::optional<std::string>& origin) {
  if (!origin || origin->empty() || *origin == "null") return std::nullopt;
  if (role == Role::Cloud || *origin == DesktopOrigin) return origin;
  return std::nullopt;
}

void add_origin_headers(Role role, const http::Request& req, http::Response& r) {
  if (auto origin = allowed_origin(role, req.header("origin"))) {
    r.headers.emplace_back("Access-Control-Allow-Origin", *origin);
    r.headers.emplace_back("Vary", "Origin");
  }
}

}  // namespace qm::app
