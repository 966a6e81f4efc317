#include "collections/content_key.hpp"

#include "auth/crypto.hpp"
#include "game/encoding.hpp"
#include "pgn/reader.hpp"
#include "pgn/writer.hpp"

namespace qm::collections {

std::string content_key(const Game& game) {
  const auto read = read_pgn_game(write_pgn(game));
  // A game with no moves and no header reads as nothing: its own tree stands for it.
  return auth::sha256_hex(encode_game(read ? read->game : game));
}

}  // namespace qm::collections
