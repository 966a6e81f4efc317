#pragma once
// SHA-256 of bytes that arrive in pieces: how an imported file is recognised when it comes again.
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace qm::imports {

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void add(std::string_view bytes);
  std::string hex();  // once, at the end

 private:
  evp_md_ctx_st* ctx_;
};

// Hex of a whole file's bytes; throws std::runtime_error when it cannot be read.
std::string file_sha256(const std::string& path);

}  // namespace qm::imports
