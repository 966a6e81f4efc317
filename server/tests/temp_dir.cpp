#include "temp_dir.hpp"

#include <stdlib.h>

#include <cerrno>

#include <string>
#include <system_error>

namespace qm::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = "/tmp/qm-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  path_ = pattern;
  // mkdtemp makes it 0700, which would keep PostgreSQL out of the cluster folder inside.
  fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace qm::test
