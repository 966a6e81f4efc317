#include "app/cors.hpp"

namespace qm::app {

std::optional<std::string> allowed_origin(Role role, const std::optional<std::string>& origin) {
  if (!origin || origin->empty() || *origin == "null") return std::nullopt;
  if (role == Role::Cloud || *origin == DesktopOrigin) return origin;
  return std::nullopt;
}

}  // namespace qm::app
