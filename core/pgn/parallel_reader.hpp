#pragma once
// Reads a PGN text in memory on several threads, with the results, game
// numbers and lines of one PgnReader over the whole text.
//
// The text is cut into pieces where a game seems to start (a tag line after a
// blank line) and each piece is read on its own. A cut can fall inside a game
// (its tag pairs a blank line apart): the piece before then reads on past it,
// and the piece after is read again from where that game ended.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "pgn/lexer.hpp"
#include "pgn/reader.hpp"

namespace qm {

// Bytes of text a thread takes at a time. Every piece wakes the caller's
// thread, and waking a thread on another core is costly on a virtual machine:
// 64 KB pieces spent a tenth of the time on it.
inline constexpr std::size_t PgnPieceBytes = std::size_t(256) << 10;

// A game read and made ready on a reading thread, or a broken one.
template <class T>
using PreparedGame = std::variant<T, BrokenGame>;

// A result with its game made ready by `prepare`.
template <class T>
PreparedGame<T> prepare_result(ReadResult&& result, const std::function<T(ReadGame&&)>& prepare) {
  if (auto* game = std::get_if<ReadGame>(&result)) return PreparedGame<T>(std::in_place_index<0>, prepare(std::move(*game)));
  return PreparedGame<T>(std::in_place_index<1>, std::move(std::get<BrokenGame>(result)));
}

// Calls `prepare` on the reading threads for every game read, and `each` on
// the calling thread for every result in order, with the offset where reading
// goes on after it. `threads` below 2 does it all on the calling thread. An
// exception from either stops the reading and is passed on.
template <class T>
void read_pgn_parallel(std::string_view text, unsigned threads, const std::function<T(ReadGame&&)>& prepare,
                       const std::function<void(PreparedGame<T>&&, std::size_t next_offset)>& each,
                       std::size_t piece_bytes = PgnPieceBytes);

// The same with the games as they are read.
void read_pgn_parallel(std::string_view text, unsigned threads,
                       const std::function<void(ReadResult&&, std::size_t next_offset)>& each,
                       std::size_t piece_bytes = PgnPieceBytes);

namespace detail {

// The first tag line at or after `from` that follows a blank line; the end of the text without one.
std::size_t next_pgn_cut(std::string_view text, std::size_t from);

template <class T>
struct PgnPiece {
  PgnPiece(std::size_t begin, std::size_t end, int line) : begin(begin), end(end), line(line) {}
  std::size_t begin, end;  // the games starting in [begin, end) are this piece's
  int line;                // of begin
  std::vector<std::pair<PreparedGame<T>, std::size_t>> results;  // with the offset after each
  std::size_t stop = 0;    // where the reading stopped: at or past `end`, or the end of the text
  int stop_line = 0;
  bool done = false;
  unsigned reader = 0;     // the thread that read it
};

// Reads the games that start in [begin, end), `begin` being where a game starts.
template <class T>
void read_pgn_piece(std::string_view text, PgnPiece<T>& piece, const std::function<T(ReadGame&&)>& prepare) {
  PgnReader reader(text, piece.begin, piece.line);
  for (std::size_t at = reader.next_offset(); at < piece.end; at = reader.next_offset()) {
    auto result = reader.next();
    if (!result) break;
    piece.results.emplace_back(prepare_result(std::move(*result), prepare), reader.next_offset());
  }
  piece.stop = reader.next_offset();
  piece.stop_line = reader.line();
}

// The pieces, cut and read ahead of the caller by a few threads.
template <class T>
class PgnPieces {
 public:
  PgnPieces(std::string_view text, unsigned threads, std::size_t piece_bytes, const std::function<T(ReadGame&&)>& prepare)
      : text_(text), piece_bytes_(piece_bytes), ahead_(threads + 1), prepare_(prepare), spent_(threads) {
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this, i] { work(i); });
  }

  ~PgnPieces() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    room_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  // The next piece in order once read; nothing past the end.
  std::optional<PgnPiece<T>> next() {
    std::unique_lock lock(mutex_);
    front_done_.wait(lock, [&] { return failure_ || (!pieces_.empty() && pieces_.front().done) || (pieces_.empty() && cut_ == text_.size()); });
    if (failure_) std::rethrow_exception(failure_);
    if (pieces_.empty()) return std::nullopt;
    PgnPiece<T> piece = std::move(pieces_.front());
    pieces_.pop_front();
    lock.unlock();
    room_.notify_one();
    return piece;
  }

  // A piece the caller is done with, freed by the thread that read it: freeing memory another
  // thread allocated contends for the allocator's locks.
  void spent(PgnPiece<T>&& piece) {
    std::lock_guard lock(mutex_);
    spent_[piece.reader].push_back(std::move(piece));
  }

 private:
  void work(unsigned me) {
    std::unique_lock lock(mutex_);
    while (true) {
      room_.wait(lock, [&] { return stopping_ || (cut_ < text_.size() && pieces_.size() < ahead_); });
      if (stopping_) return;
      const std::size_t begin = cut_;
      cut_ = next_pgn_cut(text_, std::min(text_.size(), cut_ + piece_bytes_));
      PgnPiece<T>& piece = pieces_.emplace_back(begin, cut_, cut_line_);
      cut_line_ += count_lines(text_.substr(begin, cut_ - begin));
      std::vector<PgnPiece<T>> spent = std::move(spent_[me]);
      spent_[me].clear();
      lock.unlock();
      spent.clear();
      PgnPiece<T> read(piece.begin, piece.end, piece.line);
      read.reader = me;
      try {
        read_pgn_piece(text_, read, prepare_);
      } catch (...) {
        lock.lock();
        failure_ = std::current_exception();
        front_done_.notify_all();
        return;
      }
      lock.lock();
      // Deque references stay valid while only the front is removed and the back added.
      piece = std::move(read);
      piece.done = true;
      // Only the front piece lets the caller go on: waking it for another is a wasted trip across cores.
      if (&piece == &pieces_.front()) front_done_.notify_one();
    }
  }

  std::string_view text_;
  std::size_t piece_bytes_;
  std::size_t ahead_;  // pieces read or being read ahead of the caller
  const std::function<T(ReadGame&&)>& prepare_;
  std::mutex mutex_;
  std::condition_variable front_done_;  // the caller waits for the front piece
  std::condition_variable room_;        // the readers wait for room ahead of the caller
  std::deque<PgnPiece<T>> pieces_;
  std::vector<std::vector<PgnPiece<T>>> spent_;  // by the thread that read them
  std::size_t cut_ = 0;  // where the next piece begins
  int cut_line_ = 1;     // and its line
  std::exception_ptr failure_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace detail

template <class T>
void read_pgn_parallel(std::string_view text, unsigned threads, const std::function<T(ReadGame&&)>& prepare,
                       const std::function<void(PreparedGame<T>&&, std::size_t next_offset)>& each, std::size_t piece_bytes) {
  if (threads < 2) {
    PgnReader reader(text);
    while (auto result = reader.next()) each(prepare_result(std::move(*result), prepare), reader.next_offset());
    return;
  }
  detail::PgnPieces<T> pieces(text, threads, piece_bytes, prepare);
  std::size_t at = 0;  // where the reading of the whole text has come to
  int line = 1, games = 0;
  const auto deliver = [&](detail::PgnPiece<T>& piece) {
    for (auto& [result, after] : piece.results) {
      if (auto* broken = std::get_if<BrokenGame>(&result)) broken->gameNumber += games;
      each(std::move(result), after);
    }
    games += int(piece.results.size());
    at = piece.stop;
    line = piece.stop_line;
  };
  while (auto piece = pieces.next()) {
    if (piece->begin == at && piece->line == line) {
      deliver(*piece);
      pieces.spent(std::move(*piece));
    } else if (at < piece->end) {
      // The cut fell inside a game: read again from where it ended.
      detail::PgnPiece<T> again(at, piece->end, line);
      detail::read_pgn_piece(text, again, prepare);
      deliver(again);
    }
  }
}

}  // namespace qm
