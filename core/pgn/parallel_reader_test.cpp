/*
 * Checks that read_pgn_parallel gives what one PgnReader gives over the same text (results,
 * offsets, lines, game numbers) for any thread count and piece size, that prepare never runs on
 * the calling thread, and that an exception from the caller stops the reading.
 */
#include "pgn/parallel_reader.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qm {
namespace {

using Results = std::vector<std::pair<ReadResult, std::size_t>>;

// The reference: one PgnReader over the whole text, each result paired with the offset after it.
Results read_alone(std::string_view text) {
  Results out;
  PgnReader reader(text);
  while (auto result = reader.next()) out.emplace_back(std::move(*result), reader.next_offset());
  return out;
}

Results read_on(std::string_view text, unsigned threads, std::size_t piece_bytes) {
  Results out;
  read_pgn_parallel(text, threads, [&](ReadResult&& r, std::size_t after) { out.emplace_back(std::move(r), after); }, piece_bytes);
  return out;
}

// Ends in a blank line, so the next game's tag line follows a blank line and may become a cut.
std::string game(std::string_view event, std::string_view movetext = "1. e4 e5 1-0") {
  return "[Event \"" + std::string(event) + "\"]\n\n" + std::string(movetext) + "\n\n";
}

// Cuts land on every byte of a text whose games straddle them in every way a cut can be wrong.
TEST(ReadPgnParallel, ReadsLikeOneReaderWhereverTheCutsFall) {
  // The BOM is skipped only at offset 0. Tag pairs a blank line apart, a comment holding a blank
  // line and a tag line, and words between games each put a likely cut inside or between games.
  const std::string text = "\xEF\xBB\xBF" + game("one") + "[Event \"tags\"]\n\n[Site \"a blank line apart\"]\n\n1. e4 *\n\n" +
                           game("comment", "1. e4 {never closed\n\n[Event \"after\"]\nsomething} e5 *") +
                           "[Event \"bad fen\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4 *\n\n" +
                           "[Event \"mended fen\"]\n[FEN \"4k3/8/8/8/8/8/8/4K3 w KQ e6 0 0\"]\n\n1. Kd2 *\n\n" +
                           "[Event \"crlf\"]\r\n\r\n1. e4 Zz1\r\n\r\n" + "some words between games\n\n" +
                           game("open", "1. e4 (1. d4 d5 1-0") + game("deep", "1. e4 " + std::string(300, '(') + "e5") +
                           game("warned", "1. e4 Zz2 e5 *") + game("last", "1. d4 d5");
  const Results alone = read_alone(text);
  ASSERT_GE(alone.size(), 11u);
  // With one thread the caller reads it all; two threads try every piece size from 1, three every
  // seventh, and sizes past the text's length leave it in one piece.
  for (unsigned threads : {1u, 2u, 3u})
    for (std::size_t piece = 1; piece < text.size() + 2; piece += (threads == 2 ? 1 : 7))
      ASSERT_EQ(read_on(text, threads, piece), alone) << threads << " threads, pieces of " << piece;
}

TEST(ReadPgnParallel, GamesArePreparedOnTheReadingThreads) {
  std::string text;
  // Every seventh game, i = 0 included, opens with a move White cannot play, so broken results,
  // numbered across pieces, mix with prepared ones.
  for (int i = 0; i < 300; ++i) text += i % 7 ? game(std::to_string(i)) : "[Event \"bad\"]\n\n1. e5 *\n\n";
  std::vector<std::string> alone;
  for (const auto& [result, after] : read_alone(text)) {
    if (const auto* read = std::get_if<ReadGame>(&result)) alone.push_back(*read->game.header.event);
    else alone.push_back("#" + std::to_string(std::get<BrokenGame>(result).gameNumber));
  }
  const auto caller = std::this_thread::get_id();
  bool prepared_by_caller = false;
  const std::function<std::string(ReadGame&&)> prepare = [&](ReadGame&& read) {
    if (std::this_thread::get_id() == caller) prepared_by_caller = true;
    return *read.game.header.event;
  };
  std::vector<std::string> prepared;
  const std::function<void(PreparedGame<std::string>&&, std::size_t)> each = [&](PreparedGame<std::string>&& r, std::size_t) {
    if (const auto* event = std::get_if<std::string>(&r)) prepared.push_back(*event);
    else prepared.push_back("#" + std::to_string(std::get<BrokenGame>(r).gameNumber));
  };
  // 256-byte pieces spread the 300 games over many pieces.
  read_pgn_parallel<std::string>(text, 2, prepare, each, 256);
  EXPECT_EQ(prepared, alone);
  EXPECT_FALSE(prepared_by_caller);
}

TEST(ReadPgnParallel, EmptyTextsAndAFailingCaller) {
  EXPECT_TRUE(read_on("", 2, 16).empty());
  // White space and a comment alone yield no result.
  EXPECT_TRUE(read_on(" \n\n{just a comment}\n", 2, 4).empty());
  std::string text;
  for (int i = 0; i < 200; ++i) text += game(std::to_string(i));
  int seen = 0;
  const auto stop_at_ten = [&](ReadResult&&, std::size_t) {
    if (++seen == 10) throw std::runtime_error("enough");
  };
  // The throw leaves each on the calling thread and must come out of read_pgn_parallel; seen
  // staying at 10 shows nothing was delivered after it.
  EXPECT_THROW(read_pgn_parallel(text, 2, stop_at_ten, 64), std::runtime_error);
  EXPECT_EQ(seen, 10);
}

}  // namespace
}  // namespace qm
