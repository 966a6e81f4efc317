#pragma once
// Checks shared by the tests that talk to a running server.
#include <string>
#include <vector>

#include "db/pg.hpp"
#include "http_client.hpp"
#include "server_process.hpp"

namespace qm::test {

// A refusal: the status, and when given the error code, with the message every refusal carries.
void expect_error(const HttpResponse& r, int status, const std::string& code = "");

// A query straight on the database of a local server, for what the API does not show.
db::Result sql_on(const ServerProcess& server, const std::string& query, const std::vector<db::Param>& params = {});

}  // namespace qm::test
