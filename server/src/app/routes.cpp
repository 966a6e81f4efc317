#include "app/routes.hpp"

#include "auth/routes.hpp"
#include "collections/routes.hpp"

namespace qm::app {

void add_routes(App& app) {
  add_health_routes(app);
  auth::add_login_routes(app);
  auth::add_account_routes(app);
  auth::add_recovery_routes(app);
  auth::add_desktop_link_routes(app);
  auth::add_preferences_routes(app);
  collections::add_routes(app);
}

bool is_upload(const std::string& method, const std::string& path) {
  return method == "POST" && path.size() > 7 && path.compare(path.size() - 7, 7, "/import") == 0;
}

}  // namespace qm::app
