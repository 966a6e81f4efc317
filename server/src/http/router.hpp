#pragma once
// Route table: method plus a path pattern whose "{name}" segments capture values.
#include <functional>
#include <string>
#include <vector>

#include "http/message.hpp"

namespace qm::http {

using Handler = std::function<Response(Request&)>;

class Router {
 public:
  void add(std::string method, std::string pattern, Handler handler);
  // Fills req.params; throws ApiError 404 (no such path) or 405 (path known, method not).
  const Handler& match(Request& req) const;

 private:
  struct Route {
    std::string method;
    std::vector<std::string> segments;
    Handler handler;
  };
  std::vector<Route> routes_;
};

std::vector<std::string> split_path(std::string_view path);

}  // namespace qm::http
