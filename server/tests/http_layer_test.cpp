// The HTTP layer's own answers, in process: no database behind it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/cors.hpp"
#include "http/server.hpp"
#include "http_client.hpp"

namespace qm::test {
namespace {

using Headers = std::map<std::string, std::string>;

// The desktop page calls its local server across origins: a refusal the layer makes itself must
// reach the page as that refusal, not as a network error.
TEST(HttpLayer, OwnRefusalsCarryTheOriginHeaders) {
  http::ServerOptions options;
  options.workers = 1;
  options.body_limit = 64;
  http::Server server(options, [](http::Request& req) -> http::Response {
    if (req.path == "/api/broken") throw std::runtime_error("a fault in a handler");
    return http::Response::json({{"ok", true}});
  });
  server.set_response_headers([](const http::Request& req, http::Response& r) { app::add_origin_headers(app::Role::Local, req, r); });
  const int port = server.listen("127.0.0.1", 0);
  ASSERT_NE(port, 0);
  server.start();

  struct Case {
    const char* what;
    std::string method, target, body;
    int status;
  } cases[] = {
      {"a handler that fails", "GET", "/api/broken", "", 500},
      {"a body over the limit", "POST", "/api/health", std::string(65, 'x'), 413},
      {"a broken escape in the path", "GET", "/api/%zz", "", 400},
      {"an answer", "GET", "/api/health", "", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HttpResponse desktop = HttpClient(port).request(c.method, c.target, c.body, {{"Origin", app::DesktopOrigin}});
    EXPECT_EQ(desktop.status, c.status);
    EXPECT_EQ(desktop.headers["access-control-allow-origin"], app::DesktopOrigin);
    EXPECT_EQ(desktop.headers["vary"], "Origin");
    // Any other page stays refused, whatever the answer.
    HttpResponse other = HttpClient(port).request(c.method, c.target, c.body, {{"Origin", "https://elsewhere.example"}});
    EXPECT_EQ(other.status, c.status);
    EXPECT_FALSE(other.headers.contains("access-control-allow-origin"));
  }
  server.stop();
}

}  // namespace
}  // namespace qm::test
