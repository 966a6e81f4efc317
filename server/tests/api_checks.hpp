#pragma once
// Checks shared by the tests that talk to a running server.
#include <string>
#include <vector>

#include "db/pg.hpp"
#include "http_client.hpp"
#include "server_process.hpp"

namespace qm::test {

using Json = nlohmann::json;

// A call of /api with the account's token (none when empty).
HttpResponse api_call(const ServerProcess& server, const std::string& method, const std::string& path, const std::string& token,
                      const Json& body = nullptr);

// The answer's JSON, checking its status.
Json ok(const HttpResponse& r, int status = 200);

struct Person {
  std::string id, username, token;
};

// A new signed-in account; `name` becomes its user name.
Person register_person(const ServerProcess& server, const std::string& name);

// A refusal: the status, and when given the error code, with the message every refusal carries.
void expect_error(const HttpResponse& r, int status, const std::string& code = "");

// A query straight on the database of a local server, for what the API does not show.
db::Result sql_on(const ServerProcess& server, const std::string& query, const std::vector<db::Param>& params = {});

}  // namespace qm::test
