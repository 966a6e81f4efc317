/*
 * Turns each HTTP request into a response for the App. For the local role, a caller whose Host or
 * Origin is not this computer's own program is refused first. A preflight from an allowed origin
 * is answered directly with the CORS method and header lists. Requests under /api and to
 * /client-errors are matched in the router, checked for clean path and query text, and have their
 * JSON body read unless they are file uploads. Any other path is served as a static file from
 * client_dir. An ApiError thrown anywhere in routing becomes an error response instead of
 * escaping.
 */
#include "app/app.hpp"

#include "app/cors.hpp"
#include "app/routes.hpp"
#include "http/static_files.hpp"
#include "http/text.hpp"
#include "http/url.hpp"

namespace qm::app {

bool App::allow_from_peer(const http::Request& req, const std::string& kind, int limit, std::chrono::seconds window) {
  // The limiter key joins the kind with the peer address, so each kind of limit is counted per
  // address.
  return role == Role::Local || limiter.allow(kind + "-ip:" + req.peer, limit, window);
}

namespace {

// Path and query text go to the database as they are: refused here unless they are UTF-8 without NUL.
void check_request_text(const http::Request& req) {
  const auto query = http::url_decode(req.query_string, true);
  // Decodes the query before checking it, so NUL or invalid bytes hidden in percent-escapes are
  // caught too.
  if (!http::is_clean_text(req.path) || !query || !http::is_clean_text(*query))
    http::fail(400, "bad_request", "The address must be UTF-8 text without NUL characters.");
}

http::Response route(App& app, http::Request& req) {
  if (req.path.rfind("/api/", 0) == 0 || req.path == "/api" || req.path == "/client-errors") {
    const auto& handler = app.router.match(req);
    check_request_text(req);
    // File uploads keep their raw body; every other API request has its JSON body read before the
    // handler runs.
    if (!is_file_upload(req.method, req.path)) req.read_json();
    return handler(req);
  }
  // Without a client directory, or for methods other than GET and HEAD, any non-API path is 404.
  if (!app.client_dir || (req.method != "GET" && req.method != "HEAD")) http::fail(404, "not_found", "Not found.");
  return http::serve_static(*app.client_dir, req.path, req.header("if-none-match"));
}

}  // namespace

http::Response App::handle(http::Request& req) {
  // Runs before the preflight branch, so the local server refuses foreign preflights as well.
  if (role == Role::Local && !local_caller_allowed(port, req.header("host"), req.header("origin")))
    return http::error_response({403, "foreign_caller", "This server answers only the Quillmate program on this computer."});
  // An OPTIONS request whose origin is not allowed falls through to routing like any other
  // request.
  if (req.method == "OPTIONS" && allowed_origin(role, req.header("origin"))) {
    http::Response r = http::Response::no_content();
    r.headers.emplace_back("Access-Control-Allow-Methods", "GET, HEAD, POST, PUT, PATCH, DELETE");
    r.headers.emplace_back("Access-Control-Allow-Headers", "Authorization, Content-Type, X-Client-Platform, X-Offline-Replay, X-Filename, X-Time-Zone");
    // Lets the browser reuse this preflight answer for 600 seconds.
    r.headers.emplace_back("Access-Control-Max-Age", "600");
    return r;
  }
  try {
    return route(*this, req);
  } catch (const http::ApiError& e) {
    return http::error_response(e);
  }
}

}  // namespace qm::app
