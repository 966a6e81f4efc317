#include "collections/content_key.hpp"

#include <openssl/sha.h>

#include "game/encoding.hpp"
#include "pgn/reader.hpp"
#include "pgn/writer.hpp"

namespace qm::collections {

std::string sha256_hex(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(2 * SHA256_DIGEST_LENGTH);
  for (unsigned char b : digest) out += digits[b >> 4], out += digits[b & 15];
  return out;
}

std::string content_key(const Game& game) {
  const auto read = read_pgn_game(write_pgn(game));
  // A game with no moves and no header reads as nothing: its own tree stands for it.
  return sha256_hex(encode_game(read ? read->game : game));
}

}  // namespace qm::collections
