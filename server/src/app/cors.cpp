/*
 * Decides cross-origin access from the role and the Origin header, and whether the local server
 * accepts a caller by exact match of its Host and Origin against loopback names on the listening
 * port. add_origin_headers builds on allowed_origin to add Access-Control-Allow-Origin and Vary:
 * Origin only when an origin is allowed.
 */
#include "app/cors.hpp"

namespace qm::app {

std::optional<std::string> allowed_origin(Role role, const std::optional<std::string>& origin) {
  // Pages whose origin is reported as "null" are never allowed, whatever the role.
  if (!origin || origin->empty() || *origin == "null") return std::nullopt;
  if (role == Role::Cloud || *origin == DesktopOrigin) return origin;
  return std::nullopt;
}

bool local_caller_allowed(std::uint16_t port, const std::optional<std::string>& host, const std::optional<std::string>& origin) {
  const std::string suffix = ":" + std::to_string(port);
  const auto own = [&](const std::string& text, const std::string& scheme) {
    for (const char* name : {"127.0.0.1", "localhost", "[::1]"})
      if (text == scheme + name + suffix) return true;
    return false;
  };
  if (!host || !own(*host, "")) return false;
  return !origin || *origin == DesktopOrigin || own(*origin, "http://");
}

void add_origin_headers(Role role, const http::Request& req, http::Response& r) {
  if (auto origin = allowed_origin(role, req.header("origin"))) {
    r.headers.emplace_back("Access-Control-Allow-Origin", *origin);
    r.headers.emplace_back("Vary", "Origin");
  }
}

}  // namespace qm::app
