#pragma once
// A file's bytes mapped read-only into memory, for as long as the object lives.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace qm {

class MappedFile {
 public:
  // Unopened when the file cannot be opened or mapped; an empty file opens with no bytes.
  explicit MappedFile(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool opened() const { return opened_; }
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::string_view text() const { return {reinterpret_cast<const char*>(data_), size_}; }

  // Says the bytes before `offset` are read: their pages leave this process's memory once they
  // add up to a few megabytes. Reading them again maps them in again.
  void read_up_to(std::size_t offset);

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t released_ = 0;  // pages before this have been given back
  bool opened_ = false;
};

}  // namespace qm
