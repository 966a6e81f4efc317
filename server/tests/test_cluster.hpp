#pragma once
// A throw-away PostgreSQL cluster with an empty application database, for cloud servers.
#include <string>

#include "local/cluster.hpp"
#include "local/stop_request.hpp"
#include "temp_dir.hpp"

namespace qm::test {

class TestCluster {
 public:
  TestCluster();
  ~TestCluster();
  TestCluster(const TestCluster&) = delete;
  TestCluster& operator=(const TestCluster&) = delete;
  std::string database_url() const { return cluster_.conninfo(); }

 private:
  TempDir dir_;
  local::StopRequest never_stopped_;
  local::Cluster cluster_;
};

}  // namespace qm::test
