#pragma once
// The position index of a new collection, built while its first import runs from the import's own
// replay of each game, so that the stored games need not be read again.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/encoding.hpp"
#include "game/game.hpp"
#include "positions/collection_index.hpp"

namespace qm::positions {

// The fields of a game as read that its facts come from, kept until the game is stored.
struct ImportedGame {
  std::optional<std::string> white, black, event, date, result, timeControl;
  std::optional<int> whiteElo, blackElo;
  bool comments = false;
  std::optional<std::string> eco, whiteFide, blackFide, whiteType, blackType;
  bool setUp = false;
};
ImportedGame imported_game(const GameHeader& header, bool comments);

class ImportedIndex {
 public:
  // `temp_folder` is this import's own, and goes with it.
  ImportedIndex(std::int64_t collection, std::filesystem::path temp_folder) : folder_(temp_folder), writer_(collection, std::move(temp_folder)) {}
  ~ImportedIndex() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  ImportedIndex(const ImportedIndex&) = delete;
  ImportedIndex& operator=(const ImportedIndex&) = delete;

  // Games in the order of their ids, which grow as they are stored.
  void add(std::int64_t id, const ImportedGame& game, const std::vector<PositionStep>& steps);
  // Something did not line up: the index is built the usual way instead.
  void abandon() { abandoned_ = true; }
  bool abandoned() const { return abandoned_; }
  std::size_t games() const { return writer_.games(); }
  IndexFileWriter& writer() { return writer_; }

 private:
  std::filesystem::path folder_;
  IndexFileWriter writer_;
  std::int64_t last_id_ = 0;
  bool abandoned_ = false;
};

}  // namespace qm::positions
