#pragma once
// Route table: method plus a path pattern whose "{name}" segments capture values.
#include <functional>
#include <string>
#include <vector>

#include "http/message.hpp"

namespace qm::http {

using Handler = std::function<Response(Request&)>;

// Heavy routes (exports, imports, whole-collection work) run on their own few workers, so they
// cannot hold up the short calls.
enum class Work { Short, Heavy };

class Router {
 public:
  void add(std::string method, std::string pattern, Handler handler, Work work = Work::Short);
  // Fills req.params; throws ApiError 404 (no such path) or 405 (path known, method not).
  const Handler& match(Request& req) const;
  bool is_heavy(const std::string& method, std::string_view path) const;

 private:
  struct Route {
    std::string method;
    std::vector<std::string> segments;
    Handler handler;
    Work work;
  };
  // The route for this path and method; nullptr when none, with `path_known` telling whether another method has it.
  const Route* find(const std::string& method, std::string_view path, std::map<std::string, std::string>& params, bool& path_known) const;
  std::vector<Route> routes_;
};

std::vector<std::string> split_path(std::string_view path);

}  // namespace qm::http
