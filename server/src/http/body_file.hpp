#pragma once
// A large answer written to a file as it is made, then sent from there and removed once sent:
// its size never has to fit in memory.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "http/message.hpp"

namespace qm::http {

class BodyFile {
 public:
  // A new file in `folder`, named with `suffix`.
  BodyFile(const std::filesystem::path& folder, const std::string& suffix);
  // Removes the file unless a response took it.
  ~BodyFile();
  BodyFile(const BodyFile&) = delete;
  BodyFile& operator=(const BodyFile&) = delete;

  void write(std::string_view text);
  // Flushes the file and makes it the response's body.
  void into(Response& r);

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool taken_ = false;
};

}  // namespace qm::http
