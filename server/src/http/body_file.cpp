/*
 * Streams an answer into a temporary file. The constructor creates the file, write appends to it,
 * and into closes it and passes its path to the response. The destructor removes the file unless
 * into succeeded.
 */
#include "http/body_file.hpp"

#include <atomic>
#include <stdexcept>

namespace qm::http {

BodyFile::BodyFile(const std::filesystem::path& folder, const std::string& suffix) {
  // The counter is shared by all threads of the process, so each BodyFile gets its own name within
  // a folder.
  static std::atomic<unsigned long> count{0};
  path_ = (folder / ("answer-" + std::to_string(++count) + suffix)).string();
  file_ = std::fopen(path_.c_str(), "wb");
  if (!file_) throw std::runtime_error("cannot write " + path_);
}

BodyFile::~BodyFile() {
  if (file_) std::fclose(file_);
  if (!taken_) {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
}

void BodyFile::write(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) throw std::runtime_error("cannot write " + path_);
}

void BodyFile::into(Response& r) {
  // fclose flushes buffered data, so a write failure can first show up here. file_ is set to null
  // before throwing, so the destructor does not close the file again. taken_ stays false, so the
  // file is still removed.
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (closed != 0) throw std::runtime_error("cannot write " + path_);
  r.body_file = path_;
  taken_ = true;
}

}  // namespace qm::http
