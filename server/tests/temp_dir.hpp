#pragma once
#include <filesystem>

namespace qm::test {

// A fresh folder under /tmp, open to the PostgreSQL user (mode 0755); deleted with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace qm::test
