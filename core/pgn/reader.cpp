#include "pgn/reader.hpp"

#include <algorithm>

#include "chess/white_space.hpp"
#include "pgn/decode.hpp"
#include "pgn/lexer.hpp"
#include "pgn/next_game.hpp"

namespace qm {

namespace {

constexpr std::size_t ChunkBytes = std::size_t(1) << 20;
constexpr std::string_view Bom = "\xEF\xBB\xBF";

void recode(std::string& s) { s = windows1252_to_utf8(s); }
void recode(std::optional<std::string>& s) {
  if (s) recode(*s);
}

// Parsing needs only ASCII, so a Windows-1252 game is read as bytes and its
// strings are converted afterwards.
void recode_windows1252(ReadGame& read) {
  GameHeader& h = read.game.header;
  for (auto* field : {&h.white, &h.black, &h.event, &h.site, &h.round, &h.gameDate, &h.result, &h.eco, &h.opening,
                      &h.variation, &h.annotator, &h.timeControl, &h.startingFen, &h.startingComment})
    recode(*field);
  for (auto& [name, value] : h.otherTags) recode(name), recode(value);
  for (MoveNode& node : read.game.nodes) recode(node.commentBefore), recode(node.commentAfter);
  for (PgnWarning& warning : read.warnings) recode(warning.token), recode(warning.repair);
}

}  // namespace

PgnReader::PgnReader(std::istream& in) : in_(&in) {
  read_more();
  if (unread().starts_with(Bom)) at_ = Bom.size();
}

PgnReader::PgnReader(std::string_view text) : PgnReader(text, 0, 1) {}

PgnReader::PgnReader(std::string_view text, std::size_t from, int line) : text_(text), at_(from), line_(line), eof_(true) {
  if (from == 0 && text_.starts_with(Bom)) at_ = Bom.size();
}

std::size_t PgnReader::next_offset() {
  skip_white_space();
  return at_;
}

std::string_view PgnReader::unread() const {
  return (in_ ? std::string_view(buffer_).substr(0, size_) : text_).substr(at_);
}

bool PgnReader::read_more() {
  if (eof_) return false;
  std::copy(buffer_.begin() + std::ptrdiff_t(at_), buffer_.begin() + std::ptrdiff_t(size_), buffer_.begin());
  size_ -= at_;
  at_ = 0;
  // Doubling keeps re-reading a long game from the start cheap.
  const std::size_t want = std::max(ChunkBytes, size_);
  // Resized only to grow: resizing zero-fills, a cost per byte read.
  if (buffer_.size() < size_ + want) buffer_.resize(size_ + want);
  in_->read(buffer_.data() + size_, std::streamsize(want));
  const auto got = std::size_t(in_->gcount());
  size_ += got;
  eof_ = got < want;
  return true;
}

void PgnReader::consume(std::size_t bytes, int line) {
  at_ += bytes;
  line_ = line;
}

void PgnReader::skip_to_next_game(std::size_t from, int line) {
  consume(from, line);
  NextGameFinder finder;
  while (true) {
    const std::string_view rest = unread();
    std::size_t keep_from = 0;
    const auto start = finder.find(rest, eof_, keep_from);
    const std::size_t skipped = start ? *start : keep_from;
    consume(skipped, line_ + count_lines(rest.substr(0, skipped)));
    if (start || !read_more()) return;
  }
}

ReadResult PgnReader::game(GameText&& text, std::string_view bytes) {
  ++games_;
  ReadGame read{std::move(text.game), std::move(text.warnings)};
  if (!is_valid_utf8(bytes)) recode_windows1252(read);
  return read;
}

BrokenGame PgnReader::broken(int line, std::string_view reason) {
  return {++games_, line, is_valid_utf8(reason) ? std::string(reason) : windows1252_to_utf8(reason)};
}

void PgnReader::skip_white_space() {
  while (true) {
    const std::string_view rest = unread();
    std::size_t n = 0;
    while (n < rest.size() && is_white_space(rest[n])) ++n;
    // Not between the two bytes of a "\r\n", or its line would count twice.
    if (n == rest.size() && n > 0 && rest.back() == '\r' && !eof_) --n;
    consume(n, line_ + count_lines(rest.substr(0, n)));
    if (n < rest.size() || !read_more()) return;
  }
}

std::optional<ReadResult> PgnReader::next() {
  while (true) {
    // A game's line is that of its first tag or move, not the end of the
    // line the game before it ended on.
    skip_white_space();
    const std::string_view rest = unread();
    if (rest.empty()) return std::nullopt;
    const std::string_view view = rest.substr(0, MaxGameBytes);
    const bool complete = eof_ && view.size() == rest.size();
    GameText text = read_game_text(view, complete, line_, expected_moves_);
    const std::size_t end = text.end;
    const int end_line = text.end_line;
    switch (text.status) {
      case GameText::Status::NeedMore: {
        if (view.size() < MaxGameBytes) {
          read_more();
          continue;
        }
        BrokenGame error = broken(line_, "game longer than 16 MiB");
        // Not between the two bytes of a "\r\n", or its line would count twice.
        const std::size_t skip = view.size() - (view.back() == '\r');
        skip_to_next_game(skip, line_ + count_lines(view.substr(0, skip)));
        return error;
      }
      case GameText::Status::Empty: consume(end, end_line); continue;
      case GameText::Status::Broken: {
        BrokenGame error = broken(end_line, text.reason);
        skip_to_next_game(end, end_line);
        return error;
      }
      case GameText::Status::Game: {
        // Games of one file tend to be alike in length; room to spare costs less than growing.
        expected_moves_ = text.game.nodes.size() + text.game.nodes.size() / 2 + 16;
        ReadResult read = game(std::move(text), view.substr(0, end));
        consume(end, end_line);
        return read;
      }
    }
  }
}

std::vector<ReadResult> read_pgn_text(std::string_view text) {
  std::vector<ReadResult> results;
  PgnReader reader(text);
  while (auto result = reader.next()) results.push_back(std::move(*result));
  return results;
}

std::optional<ReadGame> read_pgn_game(std::string_view text) {
  auto first = PgnReader(text).next();
  if (!first) return std::nullopt;
  if (auto* read = std::get_if<ReadGame>(&*first)) return std::move(*read);
  return std::nullopt;
}

}  // namespace qm
