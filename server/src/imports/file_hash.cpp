/*
 * Wraps an OpenSSL digest context for SHA-256 and hashes a file by feeding it in 1 MiB pieces,
 * returning lowercase hex.
 */
#include "imports/file_hash.hpp"

#include <openssl/evp.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace qm::imports {

Sha256::Sha256() : ctx_(EVP_MD_CTX_new()) { EVP_DigestInit_ex(ctx_, EVP_sha256(), nullptr); }

Sha256::~Sha256() { EVP_MD_CTX_free(ctx_); }

void Sha256::add(std::string_view bytes) { EVP_DigestUpdate(ctx_, bytes.data(), bytes.size()); }

std::string Sha256::hex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_DigestFinal_ex(ctx_, digest, &n);
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Each byte becomes two digits, high nibble first, so 0xA3 gives "a3"; SHA-256 yields 32 bytes
  // and therefore 64 characters.
  for (unsigned int i = 0; i < n; ++i) out += digits[digest[i] >> 4], out += digits[digest[i] & 15];
  return out;
}

std::string file_sha256(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  Sha256 hash;
  std::vector<char> piece(std::size_t(1) << 20);
  // The gcount test keeps the last short piece: read reports failure at end of file, yet the bytes
  // it did get still count.
  while (in.read(piece.data(), std::streamsize(piece.size())) || in.gcount() > 0)
    hash.add(std::string_view(piece.data(), std::size_t(in.gcount())));
  return hash.hex();
}

}  // namespace qm::imports
