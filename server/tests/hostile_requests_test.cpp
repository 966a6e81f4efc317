// Requests an attacker would send, against the real server: each is refused with a JSON 4xx
// (or, where the fault was the server's, answered properly) and the server stays up.
#include <gtest/gtest.h>

#include "api_checks.hpp"
#include "http_client.hpp"
#include "server_process.hpp"

namespace qm::test {
namespace {

struct Hostile {
  std::string method, target, body;
  std::map<std::string, std::string> headers;
  int status;
  std::string code;
};

// Deep enough to overflow the stack of anything that walks it recursively.
const std::string DeepBody = "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}";

TEST(HostileRequests, AreRefusedAndTheServerStaysUp) {
  ServerProcess server;
  const Person p = register_person(server, "mallory");
  const std::string collection = ok(api_call(server, "POST", "/collections", p.token, {{"name", "Games"}}), 201)["id"];
  const std::map<std::string, std::string> signed_in = {{"Authorization", "Bearer " + p.token}};
  const auto as = [](const char* type, std::map<std::string, std::string> more = {}) {
    more["Content-Type"] = type;
    return more;
  };
  const std::string games = "/api/collections/" + collection + "/games";

  std::vector<Hostile> cases = {
      // A browser sends these without asking first; JSON comes only as application/json.
      {"POST", "/api/games/tree", DeepBody, as("text/plain"), 415, "unsupported_media_type"},
      {"POST", "/api/auth/login", R"({"login":"mallory","password":"x"})", as("text/plain"), 415, "unsupported_media_type"},
      {"POST", "/api/auth/login", R"({"login":"mallory","password":"x"})", as("application/x-www-form-urlencoded"), 415, "unsupported_media_type"},
      {"POST", "/client-errors", R"({"message":"x"})", as("multipart/form-data; boundary=b"), 415, "unsupported_media_type"},
      {"PATCH", "/api/auth/preferences", R"({"theme":"dark"})", as("", signed_in), 415, "unsupported_media_type"},
      // The type is read as a media type: case and parameters do not matter (here a wrong password).
      {"POST", "/api/auth/login", R"({"login":"mallory","password":"wrong-pass"})", as("Application/JSON; charset=UTF-8"), 401, "invalid_credentials"},
      // Too large for any JSON body, on the one JSON route that takes large bodies.
      {"POST", "/api/games/1/share", "{\"image\":\"" + std::string(5 << 20, 'A') + "\"}", signed_in, 413, "payload_too_large"},
      // Not text the database can hold.
      {"POST", "/api/auth/login", "{\"login\":\"\xff\xfe\",\"password\":\"x\"}", {}, 400, "bad_json"},
      {"PATCH", "/api/auth/preferences", R"({"theme":"a\u0000b"})", signed_in, 400, "bad_text"},
      {"PATCH", "/api/auth/profile", R"({"displayName":"a\u0000b"})", signed_in, 400, "bad_text"},
      {"PUT", "/api/games/1/self-review", R"({"answers":{"q\u0000":"x"}})", signed_in, 400, "bad_text"},
      {"POST", "/api/collections", R"({"name":"Cut\u0000here"})", signed_in, 400, "bad_text"},
      {"GET", games + "?search=%ff%fe", "", signed_in, 400, "bad_request"},
      {"GET", games + "?result=%ff", "", signed_in, 400, "bad_request"},
      {"GET", games + "?eco=%c3", "", signed_in, 400, "bad_request"},
      {"GET", games + "?search=a%00b", "", signed_in, 400, "bad_request"},
      {"GET", games + "?search=%zz", "", signed_in, 400, "bad_request"},
      {"GET", "/api/positions/games?gameType=%ff", "", signed_in, 400, "bad_request"},
      {"GET", "/api/shared/%ff", "", {}, 400, "bad_request"},
      {"GET", "/api/shared/a%00b", "", {}, 400, "bad_request"},
      // A data URL too short to hold its own prefix.
      {"PUT", "/api/auth/avatar", R"({"image":"data:,AAAA"})", {}, 400, "bad_request"},
      // A report longer than is kept, cut inside a character: kept, cut before it.
      {"POST", "/client-errors", "{\"message\":\"" + std::string(7999, 'x') + "\xc3\xa9\"}", {}, 204, ""},
  };
  // Depth is refused while parsing, before any sign-in check, on every route that reads JSON.
  for (const auto& [method, path] : std::vector<std::pair<std::string, std::string>>{
           {"POST", "/api/games/tree"},
           {"POST", "/api/auth/login"},
           {"POST", "/api/auth/register"},
           {"POST", "/api/auth/forgot"},
           {"POST", "/api/auth/reset"},
           {"POST", "/api/auth/verify-email"},
           {"POST", "/api/auth/desktop-link/claim"},
           {"POST", "/api/auth/desktop-link/approve"},
           {"POST", "/api/auth/resume"},
           {"POST", "/api/open-pgn"},
           {"POST", "/api/open-file"},
           {"POST", "/client-errors"},
           {"PATCH", "/api/auth/preferences"},
           {"PUT", "/api/auth/avatar"},
           {"POST", "/api/collections"},
           {"POST", "/api/collections/" + collection + "/pgn"},
           {"PATCH", "/api/games/1/nodes/1"},
       })
    cases.push_back({method, path, DeepBody, {}, 400, "too_deep"});

  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.target.substr(0, 60));
    expect_error(HttpClient(server.port()).request(c.method, c.target, c.body, c.headers), c.status, c.code);
    ASSERT_EQ(HttpClient(server.port()).request("GET", "/api/health").status, 200);
  }
  // The cut report is whole characters only.
  EXPECT_EQ(sql_on(server, "SELECT octet_length(message) FROM client_errors ORDER BY id DESC LIMIT 1").int64(0, 0), 7999);
}

}  // namespace
}  // namespace qm::test
