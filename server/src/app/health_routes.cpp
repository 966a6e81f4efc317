/*
 * Registers two routes: a health check that runs a trivial query on a read connection and then
 * answers {"ok":true}, and a client error endpoint. Each error report is stored and the table is
 * trimmed to its newest rows.
 */
#include "app/app.hpp"
#include "http/text.hpp"

namespace qm::app {

namespace {
// After each insert, rows more than this far below the newest id are deleted. For example, with
// max(id) 1500, ids up to 500 go.
constexpr int ClientErrorsKept = 1000;
constexpr size_t ClientErrorFieldLimit = 8000;

// A missing or non-string field becomes a null parameter; a string is cut by http::utf8_prefix to
// ClientErrorFieldLimit.
db::Param field(const http::Json& body, const char* name) {
  if (!body.contains(name) || !body[name].is_string()) return std::nullopt;
  return std::string(http::utf8_prefix(body[name].get_ref<const std::string&>(), ClientErrorFieldLimit));
}
}  // namespace

void add_health_routes(App& app) {
  app.router.add("GET", "/api/health", [&app](http::Request&) {
    app.db.read([](db::Connection& c) { c.exec("SELECT 1"); });
    return http::Response::json({{"ok", true}});
  });

  // Reports from the client's error boundary; only the newest are kept.
  app.router.add("POST", "/client-errors", [&app](http::Request& req) {
    http::Json body = req.json();
    // The insert and the trim run in one transaction, so the trim counts from the row just added.
    app.db.transaction([&](db::Connection& c) {
      c.exec("INSERT INTO client_errors (url, message, stack, component_stack, user_agent) VALUES ($1, $2, $3, $4, $5)",
             {field(body, "url"), field(body, "message"), field(body, "stack"), field(body, "componentStack"), field(body, "ua")});
      c.exec("DELETE FROM client_errors WHERE id <= (SELECT max(id) FROM client_errors) - $1", {std::to_string(ClientErrorsKept)});
    });
    return http::Response::no_content();
  });
}

}  // namespace qm::app
