#include "pgn/next_game.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

// Feeds `text` in pieces of `piece` bytes the way the reader does and
// returns where the next game starts, counted from the start of `text`.
std::optional<std::size_t> find_in_pieces(std::string_view text, std::size_t piece) {
  NextGameFinder finder;
  std::size_t dropped = 0, have = std::min(piece, text.size());
  while (true) {
    const bool complete = have == text.size();
    std::size_t keep_from = 0;
    if (const auto start = finder.find(text.substr(dropped, have - dropped), complete, keep_from))
      return dropped + *start;
    if (complete) return std::nullopt;
    dropped += keep_from;
    have = std::min(have + piece, text.size());
  }
}

TEST(NextGameFinder, TagLineAfterABlankLineWhateverThePieces) {
  const struct {
    std::string_view text;
    std::optional<std::size_t> start;
  } cases[] = {
      // The line of the fault never counts, even when it looks like a start.
      {"[Event \"x\"]\n\n[Event \"y\"]\n", 13},
      {"bad (((\n \t\r\n  [Site \"y\"]  \r\nmore", 12},
      {"fault\n\n[not a tag]\n\n[Round \"1\"]", 20},
      {"fault\n[Event \"no blank line before\"]\n\n", std::nullopt},
      {"fault\r\r[Event \"y\"]", 7},
      {"fault\n\n[Event \"unfinished", std::nullopt},
      {"\n\n[Event \"y\"]", 2},
  };
  for (const auto& c : cases)
    for (std::size_t piece = 1; piece <= c.text.size(); ++piece)
      EXPECT_EQ(find_in_pieces(c.text, piece), c.start) << c.text << " in pieces of " << piece;
}

}  // namespace
}  // namespace qm
