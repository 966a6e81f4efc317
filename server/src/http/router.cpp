/*
 * Matches a method and path against routes in the order they were added, segment by segment. A
 * "{name}" segment captures the request's segment under that name. match fills the request's
 * params or throws 404 or 405, and is_heavy reuses the same search to pick a worker pool.
 */
#include "http/router.hpp"

namespace qm::http {

// Empty segments are dropped, so "/a//b/" and "a/b" both give {"a", "b"}.
std::vector<std::string> split_path(std::string_view path) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    if (j > i) out.emplace_back(path.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

void Router::add(std::string method, std::string pattern, Handler handler, Work work) {
  routes_.push_back({std::move(method), split_path(pattern), std::move(handler), work});
}

const Router::Route* Router::find(const std::string& method, std::string_view path, std::map<std::string, std::string>& params,
                                  bool& path_known) const {
  const auto segments = split_path(path);
  path_known = false;
  for (const auto& route : routes_) {
    if (route.segments.size() != segments.size()) continue;
    // Captures left by a route that failed partway are cleared before the next route is tried.
    params.clear();
    bool ok = true;
    for (size_t i = 0; i < segments.size() && ok; ++i) {
      const std::string& s = route.segments[i];
      if (s.size() > 2 && s.front() == '{' && s.back() == '}') params[s.substr(1, s.size() - 2)] = segments[i];
      else ok = s == segments[i];
    }
    if (!ok) continue;
    // A path match under another method is remembered so match can answer 405 instead of 404. The
    // search goes on, because a later route may have this method.
    path_known = true;
    if (route.method == method) return &route;
  }
  return nullptr;
}

const Handler& Router::match(Request& req) const {
  std::map<std::string, std::string> params;
  bool path_known = false;
  if (const Route* route = find(req.method, req.path, params, path_known)) {
    req.params = std::move(params);
    return route->handler;
  }
  if (path_known) fail(405, "method_not_allowed", "Method not allowed.");
  fail(404, "not_found", "Not found.");
}

bool Router::is_heavy(const std::string& method, std::string_view path) const {
  std::map<std::string, std::string> params;
  bool path_known = false;
  const Route* route = find(method, path, params, path_known);
  return route && route->work == Work::Heavy;
}

}  // namespace qm::http
