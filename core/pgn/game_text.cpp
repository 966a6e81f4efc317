#include "pgn/game_text.hpp"

#include <algorithm>
#include <iterator>

#include "chess/nag.hpp"
#include "chess/san.hpp"
#include "chess/uci.hpp"
#include "chess/white_space.hpp"
#include "pgn/comment.hpp"
#include "pgn/header.hpp"
#include "pgn/lexer.hpp"
#include "pgn/next_game.hpp"
#include "pgn/position_key.hpp"

namespace qm {

namespace {

// Where the movetext scan stands; "(" saves it and ")" brings it back.
struct ScanState {
  NodeId parent = NoNode;
  bool parent_main = true;
  int last = -1;  // index of the last move read on this line
  Move last_move;
  // The position before that move, where a variation starts: taken back from
  // `pos` when the first variation opens, not copied at every move.
  bool has_before = false;
  Position before;
  Position pos;
  PositionKeyWriter keys;
  std::optional<std::string> pending;  // before-comment waiting for the next move
};

void append(std::optional<std::string>& to, std::string text) {
  if (!to) {
    to = std::move(text);
    return;
  }
  *to += ' ';
  *to += text;
}

CbAnnotations& annotations(MoveNode& node) {
  if (!node.cbAnnotations) node.cbAnnotations.emplace();
  return *node.cbAnnotations;
}

void add_nag(MoveNode& node, int nag) {
  switch (nag_storage_class(nag)) {
    case NagClass::Quality: node.nag = nag; break;
    case NagClass::Evaluation: node.nag2 = nag; break;
    case NagClass::Symbol: annotations(node).nag3 = nag; break;
  }
}

void add_comment_after(MoveNode& node, std::string_view body) {
  CommentContent c = read_comment(body);
  if (c.text) append(node.commentAfter, std::move(*c.text));
  if (c.clk) annotations(node).clk = c.clk;
  if (c.eval) annotations(node).eval = c.eval;
  if (!c.squares.empty()) {
    auto& squares = annotations(node).squares;
    std::move(c.squares.begin(), c.squares.end(), std::back_inserter(squares));
  }
  if (!c.arrows.empty()) {
    auto& arrows = annotations(node).arrows;
    std::move(c.arrows.begin(), c.arrows.end(), std::back_inserter(arrows));
  }
}

// "$0" is no annotation, and no real NAG has more digits than this.
std::optional<int> nag_number(std::string_view digits) {
  if (digits.size() > 6) return std::nullopt;
  int n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  if (n == 0) return std::nullopt;
  return n;
}

bool is_result(std::string_view word) { return word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*"; }

// "12.", "12...Nf6" and "3.e4" lose their move number and dots.
std::string_view without_move_number(std::string_view word) {
  std::size_t digits = 0;
  while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') ++digits;
  if (digits == 0 || (digits < word.size() && word[digits] != '.')) return word;
  word.remove_prefix(digits);
  while (!word.empty() && word.front() == '.') word.remove_prefix(1);
  return word;
}

bool has_binary_byte(std::string_view s) { return std::any_of(s.begin(), s.end(), is_binary_byte); }

const Position& start_position() {
  static const Position start = Position::start();
  return start;
}

class GameReader {
 public:
  GameReader(std::string_view text, bool complete, int first_line, std::size_t expected_moves)
      : text_(text), complete_(complete), line_(first_line), expected_moves_(expected_moves) {}

  GameText read() {
    if (read_tags()) read_movetext();
    return std::move(out_);
  }

 private:
  std::vector<MoveNode>& nodes() { return out_.game.nodes; }
  const std::vector<MoveNode>& nodes() const { return out_.game.nodes; }

  void read_movetext() {
    nodes().reserve(expected_moves_);
    Lexer lexer(text_, at_, complete_, line_);
    while (true) {
      const Token t = lexer.next();
      switch (t.kind) {
        case Token::NeedMore: return need_more();
        case Token::Broken: return broken(t.start, t.line, std::string(t.text));
        case Token::End: return finish(text_.size(), t.line);
        case Token::Comment: comment(t.text); break;
        case Token::Open:
          if (stack_.size() == MaxVariationDepth) return broken(t.start, t.line, "variations nested deeper than 256");
          open_variation();
          break;
        case Token::Close:
          // An unmatched ")" is noise.
          if (!stack_.empty()) {
            cur_ = std::move(stack_.back());
            stack_.pop_back();
          }
          break;
        case Token::Nag:
          if (const auto nag = nag_number(t.text); nag && cur_.last >= 0) add_nag(nodes()[cur_.last], *nag);
          break;
        case Token::Word:
          if (is_result(t.text)) {
            // Inside a variation a result means nothing.
            if (!stack_.empty()) break;
            if (!out_.game.header.result) out_.game.header.result = std::string(t.text);
            return finish(t.start + t.text.size(), t.line);
          }
          if (t.text.front() == '[') {
            const auto ends = next_game_here(t);
            if (!ends) return need_more();
            if (*ends) return finish(t.start, t.line);
          }
          if (!word(t)) return;
          break;
      }
    }
  }

  // Tag pair lines, blank lines skipped; the first other line starts the
  // movetext. False when the game cannot be read further.
  bool read_tags() {
    std::vector<TagPair> tags;
    std::size_t fen_at = 0;
    int fen_line = 0;
    while (true) {
      const auto span = line_at(text_, at_, complete_);
      if (!span) {
        need_more();
        return false;
      }
      if (at_ == text_.size()) break;
      const std::string_view content = text_.substr(at_, span->content_end - at_);
      if (!trim(content).empty()) {
        const auto tag = read_tag_pair(content);
        if (!tag) break;
        if (has_binary_byte(content)) {
          broken(at_, line_, "binary data in the game text");
          return false;
        }
        if (tags.size() == MaxGameItems) {
          broken(at_, line_, "more than 100000 tag pairs");
          return false;
        }
        if (tag->name == "FEN") fen_at = at_, fen_line = line_;
        tags.push_back(*tag);
      }
      at_ = span->next;
      ++line_;
    }
    has_tags_ = !tags.empty();
    PgnHeader header = read_header(tags);
    out_.game.header = std::move(header.header);
    if (!header.fen) {
      start_from(start_position());
      return true;
    }
    // Files in the wild carry counters of 0 and castling rights the position lost: the game is still
    // playable, so those are mended and noted; only a position no game can start from is refused.
    std::string error, repairs;
    const auto pos = Position::from_fen(*header.fen, &error, &repairs);
    if (!pos) {
      broken(fen_at, fen_line, std::move(error));
      return false;
    }
    if (!repairs.empty()) out_.warnings.push_back({fen_line, *header.fen, "FEN repaired: " + repairs});
    std::string canonical = pos->fen();
    // The start with other counters still says how the moves are numbered.
    if (canonical != Position::StartFen)
      out_.game.header.startingFen = repairs.empty() ? std::move(*header.fen) : std::move(canonical);
    start_from(*pos);
    return true;
  }

  void start_from(const Position& pos) {
    cur_.pos = pos;
    cur_.keys = PositionKeyWriter(pos);
  }

  // Whether a "[" starts the next game: at the outer level after a move it
  // does. So does a tag pair line after a blank line anywhere, or a game
  // without a legal move or with an unclosed "(" would swallow the games
  // after it. Nothing when the line is not all in the text yet.
  std::optional<bool> next_game_here(const Token& t) const {
    if (stack_.empty() && !nodes().empty()) return true;
    if (!t.after_blank_line) return false;
    return tag_line_at(text_, t.start, complete_);
  }

  void comment(std::string_view body) {
    if (cur_.last >= 0) {
      add_comment_after(nodes()[cur_.last], body);
      return;
    }
    auto text = read_comment(body).text;
    if (!text) return;
    if (stack_.empty() && nodes().empty())
      append(out_.game.header.startingComment, std::move(*text));
    else
      append(cur_.pending, std::move(*text));
  }

  void open_variation() {
    if (cur_.last >= 0 && !cur_.has_before) {
      // The states behind `pos` are scratch slots the next move overwrites,
      // so the positions on both sides of the move are copied out.
      const Position after = cur_.pos;
      cur_.pos.undo_move(cur_.last_move);
      cur_.before = cur_.pos;
      cur_.pos = after;
      cur_.has_before = true;
    }
    stack_.push_back(cur_);
    if (cur_.last >= 0) {
      cur_.parent = nodes()[cur_.last].parentId;
      cur_.pos = cur_.before;
      cur_.keys = PositionKeyWriter(cur_.pos);
    }
    cur_.parent_main = false;
    cur_.last = -1;
    cur_.pending.reset();
  }

  // False when the game is refused.
  bool word(const Token& t) {
    const std::string_view move = without_move_number(t.text);
    // Move numbers standing alone never get here (the lexer passes over them); this guards back().
    if (move.empty()) return true;
    // Most moves carry no glyph; split_suffix tries six of them.
    const auto [san, glyph] = move.back() == '!' || move.back() == '?' ? split_suffix(move)
                                                                       : std::pair{move, std::optional<int>()};
    if (san.empty()) {
      // A glyph standing alone belongs to the move before it.
      if (glyph && cur_.last >= 0) add_nag(nodes()[cur_.last], *glyph);
      return true;
    }
    const auto m = parse_san(cur_.pos, san);
    if (!m) {
      if (out_.warnings.size() == MaxGameItems) {
        broken(t.start, t.line, "more than 100000 unreadable tokens");
        return false;
      }
      out_.warnings.push_back({t.line, std::string(t.text)});
      return true;
    }
    if (nodes().size() == MaxGameItems) {
      broken(t.start, t.line, "more than 100000 moves");
      return false;
    }
    play(*m);
    if (glyph) add_nag(nodes().back(), *glyph);
    return true;
  }

  void play(Move m) {
    MoveNode& node = nodes().emplace_back();
    node.id = NodeId(nodes().size());
    node.parentId = cur_.parent;
    write_uci(m, node.moveUci);
    node.moveNumber = cur_.pos.fullmove_number();
    node.isWhiteMove = cur_.pos.side_to_move() == White;
    node.orderIndex = children_[cur_.parent]++;
    node.isMainLine = cur_.parent_main && node.orderIndex == 0;
    node.commentBefore = std::move(cur_.pending);
    cur_.pending.reset();
    // No copy of the position before the move is kept: a variation takes the move back instead.
    write_san(cur_.pos, m, node.moveSan);
    // do_move keeps a pointer to its StateInfo; two slots in turn suffice,
    // the current one and the one a take-back returns to.
    flip_ ^= 1;
    cur_.pos.do_move(m, scratch_[flip_]);
    add_check_mark(cur_.pos, node.moveSan);
    cur_.last_move = m;
    cur_.has_before = false;
    cur_.keys.moved(cur_.pos, m);
    node.fen = cur_.keys.key(cur_.pos);
    children_.push_back(0);
    cur_.parent = node.id;
    cur_.parent_main = node.isMainLine;
    cur_.last = int(nodes().size()) - 1;
  }

  void finish(std::size_t end, int line) {
    // Games held in memory by the thousand should not carry more than their own size spare;
    // shrinking short games of a file whose lengths vary would copy most of them.
    if (nodes().capacity() > 2 * nodes().size() + 64) nodes().shrink_to_fit();
    out_.status = has_tags_ || !nodes().empty() ? GameText::Status::Game : GameText::Status::Empty;
    out_.end = end;
    out_.end_line = line;
  }

  void need_more() { out_.status = GameText::Status::NeedMore; }

  void broken(std::size_t at, int line, std::string reason) {
    out_.status = GameText::Status::Broken;
    out_.end = at;
    out_.end_line = line;
    out_.reason = std::move(reason);
  }

  std::string_view text_;
  bool complete_;
  std::size_t at_ = 0;
  int line_;
  std::size_t expected_moves_;
  bool has_tags_ = false;
  GameText out_;
  ScanState cur_;
  std::vector<ScanState> stack_;
  std::vector<int> children_{0};  // moves read per parent id; 0 is the root
  StateInfo scratch_[2];
  int flip_ = 0;
};

}  // namespace

GameText read_game_text(std::string_view text, bool complete, int first_line, std::size_t expected_moves) {
  return GameReader(text, complete, first_line, expected_moves).read();
}

}  // namespace qm
