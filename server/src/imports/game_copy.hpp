#pragma once
// Imported games as rows of PostgreSQL's binary COPY format: no text escaping, no hex for the tree.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/game.hpp"

namespace qm::imports {

// What each imported row carries beside the game.
struct ImportStamp {
  std::int64_t collectionId = 0;
  std::int64_t importId = 0;
  std::string sourceFile;
  std::int64_t importedAtMicros = 0;  // Unix time
};

// The statement the rows below are for.
extern const char* const GameCopySql;

// The file header and trailer around the rows.
std::string copy_header();
std::string copy_trailer();

// One game row; `tree` is encode_game(game), `key_hex` its content key.
std::string game_copy_row(const Game& game, const std::string& tree, std::string_view key_hex, const ImportStamp& stamp);

}  // namespace qm::imports
