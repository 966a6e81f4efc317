#include "api_checks.hpp"

#include <gtest/gtest.h>

namespace qm::test {

void expect_error(const HttpResponse& r, int status, const std::string& code) {
  EXPECT_EQ(r.status, status) << r.body;
  if (code.empty()) return;
  nlohmann::json body = nlohmann::json::parse(r.body, nullptr, false);
  ASSERT_TRUE(body.is_object()) << r.body;
  EXPECT_EQ(body.value("code", ""), code) << r.body;
  EXPECT_TRUE(body["error"].is_string()) << r.body;
}

db::Result sql_on(const ServerProcess& server, const std::string& query, const std::vector<db::Param>& params) {
  db::Connection c(local_conninfo(server.data_dir()));
  return c.exec(query, params);
}

}  // namespace qm::test
