#include "pgn/parallel_reader.hpp"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "chess/white_space.hpp"

namespace qm {

namespace {

// The first tag line at or after `from` that follows a blank line; the end of the text without one.
std::size_t next_cut(std::string_view text, std::size_t from) {
  for (std::size_t at = from; (at = text.find("\n[", at)) != std::string_view::npos; ++at) {
    std::size_t start = at;  // the line ending at `at` is blank when only white space precedes it back to a line end
    while (start > 0 && text[start - 1] != '\n' && is_white_space(text[start - 1])) --start;
    if (start > 0 && text[start - 1] == '\n') return at + 1;
  }
  return text.size();
}

struct Piece {
  Piece(std::size_t begin, std::size_t end) : begin(begin), end(end) {}
  std::size_t begin, end;  // the games starting in [begin, end) are this piece's
  std::vector<std::pair<ReadResult, std::size_t>> results;  // with the offset after each
  std::size_t stop = 0;  // where the reading stopped: at or past `end`, or the end of the text
  int lines = 0;         // line breaks from begin to stop
  bool done = false;
  unsigned reader = 0;  // the worker that read it
};

// Reads the games that start in [begin, end), `begin` being where a game starts.
void read_piece(std::string_view text, Piece& piece) {
  PgnReader reader(text, piece.begin);
  for (std::size_t at = reader.next_offset(); at < piece.end; at = reader.next_offset()) {
    auto result = reader.next();
    if (!result) break;
    piece.results.emplace_back(std::move(*result), reader.next_offset());
  }
  piece.stop = reader.next_offset();
  piece.lines = reader.line() - 1;
}

// Numbers a piece's results as part of the whole text.
void renumber(ReadResult& result, int games, int lines) {
  if (auto* broken = std::get_if<BrokenGame>(&result)) {
    broken->gameNumber += games;
    broken->line += lines;
  } else {
    for (PgnWarning& warning : std::get<ReadGame>(result).warnings) warning.line += lines;
  }
}

class Pieces {
 public:
  Pieces(std::string_view text, unsigned threads, std::size_t piece_bytes)
      : text_(text), piece_bytes_(piece_bytes), ahead_(threads + 1) {
    spent_.resize(threads);
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this, i] { work(i); });
  }

  ~Pieces() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  // The next piece in order once read; nothing past the end.
  std::optional<Piece> next() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return failure_ || (!pieces_.empty() && pieces_.front().done) || (pieces_.empty() && cut_ == text_.size()); });
    if (failure_) std::rethrow_exception(failure_);
    if (pieces_.empty()) return std::nullopt;
    Piece piece = std::move(pieces_.front());
    pieces_.pop_front();
    lock.unlock();
    changed_.notify_all();
    return piece;
  }

  // A piece the caller is done with, freed on the thread that allocated most of it: freeing
  // another thread's memory contends for the allocator's locks.
  void spent(Piece&& piece) {
    std::lock_guard lock(mutex_);
    spent_[piece.reader].push_back(std::move(piece));
  }

 private:
  void work(unsigned me) {
    std::unique_lock lock(mutex_);
    while (true) {
      changed_.wait(lock, [&] { return stopping_ || (cut_ < text_.size() && pieces_.size() < ahead_); });
      if (stopping_) return;
      const std::size_t begin = cut_;
      cut_ = next_cut(text_, std::min(text_.size(), cut_ + piece_bytes_));
      Piece& piece = pieces_.emplace_back(begin, cut_);
      std::vector<Piece> spent = std::move(spent_[me]);
      spent_[me].clear();
      lock.unlock();
      spent.clear();
      Piece read(piece.begin, piece.end);
      read.reader = me;
      try {
        read_piece(text_, read);
      } catch (...) {
        lock.lock();
        failure_ = std::current_exception();
        changed_.notify_all();
        return;
      }
      lock.lock();
      // Deque references stay valid while only the front is removed and the back added.
      piece = std::move(read);
      piece.done = true;
      changed_.notify_all();
    }
  }

  std::string_view text_;
  std::size_t piece_bytes_;
  std::size_t ahead_;  // pieces read or being read ahead of the caller
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Piece> pieces_;
  std::vector<std::vector<Piece>> spent_;  // by the worker that read them
  std::size_t cut_ = 0;  // where the next piece begins
  std::exception_ptr failure_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

void read_pgn_parallel(std::string_view text, unsigned threads,
                       const std::function<void(ReadResult&&, std::size_t next_offset)>& each, std::size_t piece_bytes) {
  if (threads < 2) {
    PgnReader reader(text);
    while (auto result = reader.next()) each(std::move(*result), reader.next_offset());
    return;
  }
  Pieces pieces(text, threads, piece_bytes);
  std::size_t at = 0;  // where the reading of the whole text has come to
  int games = 0, lines = 0;
  const auto deliver = [&](Piece& piece) {
    for (auto& [result, after] : piece.results) {
      renumber(result, games, lines);
      each(std::move(result), after);
    }
    games += int(piece.results.size());
    lines += piece.lines;
    at = piece.stop;
  };
  while (auto piece = pieces.next()) {
    if (piece->begin == at) {
      deliver(*piece);
      pieces.spent(std::move(*piece));
    } else if (at < piece->end) {
      // The cut fell inside a game: read again from where it ended.
      Piece again(at, piece->end);
      read_piece(text, again);
      deliver(again);
    }
  }
}

}  // namespace qm
