/*
 * Helpers for tests that talk to a running server over HTTP and, where the API shows nothing,
 * straight to its database. Requests go to the server's port with an optional bearer token, and
 * the checks print the response body when they fail.
 */
#include "api_checks.hpp"

#include <gtest/gtest.h>

namespace qm::test {

void expect_error(const HttpResponse& r, int status, const std::string& code) {
  EXPECT_EQ(r.status, status) << r.body;
  if (code.empty()) return;
  // Parsed without exceptions, so a body that is not JSON becomes a discarded value and fails the
  // object check instead of throwing.
  nlohmann::json body = nlohmann::json::parse(r.body, nullptr, false);
  ASSERT_TRUE(body.is_object()) << r.body;
  EXPECT_EQ(body.value("code", ""), code) << r.body;
  EXPECT_TRUE(body["error"].is_string()) << r.body;
}

HttpResponse api_call(const ServerProcess& server, const std::string& method, const std::string& path, const std::string& token,
                      const Json& body) {
  std::map<std::string, std::string> headers;
  if (!token.empty()) headers["Authorization"] = "Bearer " + token;
  // A null body sends no body at all; every path gets the /api prefix.
  return HttpClient(server.port()).request(method, "/api" + path, body.is_null() ? "" : body.dump(), headers);
}

Json ok(const HttpResponse& r, int status) {
  EXPECT_EQ(r.status, status) << r.body;
  // An empty body, as after a 204, gives JSON null instead of a parse error.
  return r.body.empty() ? Json() : r.json();
}

Person register_person(const ServerProcess& server, const std::string& name) {
  HttpClient http(server.port());
  // Every account gets the same password, an address built from the name, and an empty website,
  // since the register tests show a filled one is refused.
  Json reg{{"name", name}, {"email", name + "@example.com"}, {"password", "secret-pass"}, {"website", ""}, {"lang", "en"}};
  HttpResponse r = http.request("POST", "/api/auth/register", reg.dump());
  EXPECT_EQ(r.status, 201) << r.body;
  HttpResponse l = http.request("POST", "/api/auth/login", Json{{"login", name}, {"password", "secret-pass"}}.dump());
  EXPECT_EQ(l.status, 200) << l.body;
  // The id and user name come from the registration, the token from the separate sign-in.
  return {r.json()["user"]["id"], r.json()["user"]["username"], l.json()["token"]};
}

db::Result sql_on(const ServerProcess& server, const std::string& query, const std::vector<db::Param>& params) {
  // A fresh connection for each query, straight to the server's local data directory.
  db::Connection c(local_conninfo(server.data_dir()));
  return c.exec(query, params);
}

}  // namespace qm::test
