#include "test_cluster.hpp"

namespace qm::test {

namespace {
// Away from where the local servers of these tests start looking, so the two never race for a port.
constexpr int PgPortBase = 26440;
}  // namespace

TestCluster::TestCluster() : cluster_((dir_.path() / "data").string(), PgPortBase, [](const std::string&) {}, never_stopped_) {
  try {
    cluster_.start();
  } catch (...) {
    cluster_.stop();
    throw;
  }
}

TestCluster::~TestCluster() { cluster_.stop(); }

}  // namespace qm::test
