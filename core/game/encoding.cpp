#include "game/encoding.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "chess/fen_text.hpp"
#include "chess/movegen.hpp"
#include "chess/notation.hpp"
#include "chess/san.hpp"
#include "chess/uci.hpp"
#include "pgn/position_key.hpp"

// Layout: version byte, header, node count, nodes, the id mark (version 2 only),
// then the CRC-32 of all that, little-endian. Integers are LEB128 varints,
// signed ones zigzagged; text is a length and its bytes. A game never edited
// has no mark and keeps version 1, so the content keys of stored rows, hashes
// of these bytes, stay what they were.

namespace qm {

namespace {

constexpr std::uint8_t Version = 1;
constexpr std::uint8_t MarkedVersion = 2;

// Node flags. The common ones come first, so a plain move's flags fit one
// varint byte.
constexpr std::uint32_t WhiteMove = 1u << 0;
constexpr std::uint32_t MainLine = 1u << 1;
constexpr std::uint32_t FollowsPrevious = 1u << 2;  // id is the previous id + 1, parent the previous node
constexpr std::uint32_t HasNag = 1u << 3;
constexpr std::uint32_t HasNag2 = 1u << 4;
constexpr std::uint32_t HasCommentAfter = 1u << 5;
constexpr std::uint32_t HasCbAnnotations = 1u << 6;
constexpr std::uint32_t HasCommentBefore = 1u << 7;
constexpr std::uint32_t HasBoardAnnotations = 1u << 8;
constexpr std::uint32_t HasTags = 1u << 9;
constexpr std::uint32_t ParentOutside = 1u << 10;  // the parent id is no earlier node's
constexpr std::uint32_t NoMoveIndex = 1u << 11;    // the move is not a legal move of the replayed position
// Stored because replaying would not give back what the node holds.
constexpr std::uint32_t OwnSan = 1u << 12;
constexpr std::uint32_t OwnUci = 1u << 13;
constexpr std::uint32_t OwnFen = 1u << 14;
constexpr std::uint32_t OwnMoveNumber = 1u << 15;
constexpr std::uint32_t OwnOrderIndex = 1u << 16;
constexpr std::uint32_t KnownNodeFlags = (1u << 17) - 1;

// Which parts of a CbAnnotations record follow.
constexpr std::uint8_t CbClk = 1 << 0;
constexpr std::uint8_t CbNag3 = 1 << 1;
constexpr std::uint8_t CbEval = 1 << 2;
constexpr std::uint8_t CbEvalCp = 1 << 3;
constexpr std::uint8_t CbEvalMate = 1 << 4;
constexpr std::uint8_t CbSquares = 1 << 5;
constexpr std::uint8_t CbArrows = 1 << 6;

constexpr auto CrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}();

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (char b : bytes) c = CrcTable[(c ^ std::uint8_t(b)) & 0xFF] ^ (c >> 8);
  return ~c;
}

// ---- Bytes

struct Corrupt {};

class Writer {
 public:
  void byte(std::uint8_t b) { out_ += char(b); }
  void varuint(std::uint64_t v) {
    for (; v >= 0x80; v >>= 7) byte(std::uint8_t(v | 0x80));
    byte(std::uint8_t(v));
  }
  void varint(std::int64_t v) { varuint((std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63)); }
  void value(int v) { varint(v); }
  void value(std::string_view s) {
    varuint(s.size());
    out_ += s;
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// Every read is bounds-checked; anything malformed throws Corrupt.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  std::uint8_t byte() {
    if (pos_ == in_.size()) throw Corrupt{};
    return std::uint8_t(in_[pos_++]);
  }
  std::uint64_t varuint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = byte();
      if (shift == 63 && b > 1) throw Corrupt{};  // more than 64 bits
      v |= std::uint64_t(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    throw Corrupt{};
  }
  std::int64_t varint() {
    const std::uint64_t u = varuint();
    return std::int64_t((u >> 1) ^ (0 - (u & 1)));
  }
  int integer() {
    const std::int64_t v = varint();
    if (v < INT_MIN || v > INT_MAX) throw Corrupt{};
    return int(v);
  }
  // Each counted item takes at least a byte, so a damaged count can never
  // make us loop beyond the input.
  std::size_t count() {
    const std::uint64_t n = varuint();
    if (n > remaining()) throw Corrupt{};
    return std::size_t(n);
  }
  std::string text() {
    const std::size_t n = count();
    std::string s(in_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  template <class T>
  T value() {
    if constexpr (std::is_same_v<T, int>)
      return integer();
    else
      return text();
  }
  std::size_t remaining() const { return in_.size() - pos_; }

 private:
  std::string_view in_;
  std::size_t pos_ = 0;
};

// Grows only with what is really read: a damaged count cannot make us
// allocate far beyond the input.
template <class ReadItem>
auto read_list(Reader& r, ReadItem read_item) {
  std::vector<decltype(read_item())> items;
  for (std::size_t n = r.count(); n > 0; --n) items.push_back(read_item());
  return items;
}

// ---- Header

// The order of the presence bits and of the values.
template <class Header, class F>
void header_fields(Header& h, F&& f) {
  f(h.white);
  f(h.black);
  f(h.whiteElo);
  f(h.blackElo);
  f(h.event);
  f(h.site);
  f(h.round);
  f(h.gameDate);
  f(h.result);
  f(h.eco);
  f(h.opening);
  f(h.variation);
  f(h.annotator);
  f(h.timeControl);
  f(h.startingFen);
  f(h.startingComment);
}

void write_header(Writer& w, const GameHeader& h) {
  std::uint64_t present = 0;
  int bit = 0;
  header_fields(h, [&](const auto& field) { present |= std::uint64_t(field.has_value()) << bit++; });
  w.varuint(present);
  header_fields(h, [&](const auto& field) {
    if (field) w.value(*field);
  });
  w.varuint(h.otherTags.size());
  for (const auto& [name, value] : h.otherTags) {
    w.value(name);
    w.value(value);
  }
}

GameHeader read_header(Reader& r) {
  GameHeader h;
  const std::uint64_t present = r.varuint();
  int bit = 0;
  header_fields(h, [&](auto& field) {
    if ((present >> bit++) & 1) field = r.value<typename std::decay_t<decltype(field)>::value_type>();
  });
  if (present >> bit) throw Corrupt{};
  h.otherTags = read_list(r, [&] {
    std::string name = r.text();
    return std::pair(std::move(name), r.text());
  });
  return h;
}

// ---- Annotations

void write_squares(Writer& w, const std::vector<MarkedSquare>& squares) {
  w.varuint(squares.size());
  for (const auto& s : squares) {
    w.value(s.sq);
    w.value(s.color);
  }
}

std::vector<MarkedSquare> read_squares(Reader& r) {
  return read_list(r, [&] {
    MarkedSquare s;
    s.sq = r.text();
    s.color = r.text();
    return s;
  });
}

void write_arrows(Writer& w, const std::vector<MarkedArrow>& arrows) {
  w.varuint(arrows.size());
  for (const auto& a : arrows) {
    w.value(a.from);
    w.value(a.to);
    w.value(a.color);
  }
}

std::vector<MarkedArrow> read_arrows(Reader& r) {
  return read_list(r, [&] {
    MarkedArrow a;
    a.from = r.text();
    a.to = r.text();
    a.color = r.text();
    return a;
  });
}

void write_cb(Writer& w, const CbAnnotations& cb) {
  const bool cp = cb.eval && cb.eval->cp, mate = cb.eval && cb.eval->mate;
  w.byte(std::uint8_t((cb.clk ? CbClk : 0) | (cb.nag3 ? CbNag3 : 0) | (cb.eval ? CbEval : 0) | (cp ? CbEvalCp : 0) |
                      (mate ? CbEvalMate : 0) | (cb.squares.empty() ? 0 : CbSquares) |
                      (cb.arrows.empty() ? 0 : CbArrows)));
  if (cb.clk) w.varint(*cb.clk);
  if (cb.nag3) w.varint(*cb.nag3);
  if (cb.eval && cb.eval->cp) w.varint(*cb.eval->cp);
  if (cb.eval && cb.eval->mate) w.varint(*cb.eval->mate);
  if (!cb.squares.empty()) write_squares(w, cb.squares);
  if (!cb.arrows.empty()) write_arrows(w, cb.arrows);
}

CbAnnotations read_cb(Reader& r) {
  CbAnnotations cb;
  const std::uint8_t flags = r.byte();
  if (flags >= 1 << 7) throw Corrupt{};
  if (flags & CbClk) cb.clk = r.integer();
  if (flags & CbNag3) cb.nag3 = r.integer();
  if (flags & CbEval) {
    cb.eval.emplace();
    if (flags & CbEvalCp) cb.eval->cp = r.integer();
    if (flags & CbEvalMate) cb.eval->mate = r.integer();
  }
  if (flags & CbSquares) cb.squares = read_squares(r);
  if (flags & CbArrows) cb.arrows = read_arrows(r);
  return cb;
}

void write_board(Writer& w, const BoardAnnotations& board) {
  write_arrows(w, board.arrows);
  write_squares(w, board.squares);
  w.varuint(board.commentColors.size());
  for (const auto& [slot, colour] : board.commentColors) {
    w.value(slot);
    w.value(colour);
  }
}

BoardAnnotations read_board(Reader& r) {
  BoardAnnotations board;
  board.arrows = read_arrows(r);
  board.squares = read_squares(r);
  board.commentColors = read_list(r, [&] {
    std::string slot = r.text();
    return std::pair(std::move(slot), r.text());
  });
  return board;
}

std::uint32_t annotation_flags(const MoveNode& n) {
  return (n.nag ? HasNag : 0u) | (n.nag2 ? HasNag2 : 0u) | (n.commentBefore ? HasCommentBefore : 0u) |
         (n.commentAfter ? HasCommentAfter : 0u) | (n.cbAnnotations ? HasCbAnnotations : 0u) |
         (n.boardAnnotations ? HasBoardAnnotations : 0u) | (n.tags.empty() ? 0u : HasTags);
}

void write_annotations(Writer& w, const MoveNode& n) {
  if (n.nag) w.varint(*n.nag);
  if (n.nag2) w.varint(*n.nag2);
  if (n.commentBefore) w.value(*n.commentBefore);
  if (n.commentAfter) w.value(*n.commentAfter);
  if (n.cbAnnotations) write_cb(w, *n.cbAnnotations);
  if (n.boardAnnotations) write_board(w, *n.boardAnnotations);
  if (!n.tags.empty()) {
    w.varuint(n.tags.size());
    for (std::int64_t tag : n.tags) w.varint(tag);
  }
}

void read_annotations(Reader& r, std::uint32_t flags, MoveNode& n) {
  if (flags & HasNag) n.nag = r.integer();
  if (flags & HasNag2) n.nag2 = r.integer();
  if (flags & HasCommentBefore) n.commentBefore = r.text();
  if (flags & HasCommentAfter) n.commentAfter = r.text();
  if (flags & HasCbAnnotations) n.cbAnnotations = read_cb(r);
  if (flags & HasBoardAnnotations) n.boardAnnotations = read_board(r);
  if (flags & HasTags) n.tags = read_list(r, [&] { return r.varint(); });
}

// ---- Replaying the tree

struct Played {
  std::string san, uci, fen;
  Position after;
  std::uint8_t index = 0;  // among the legal moves before
};

// The node's move among the legal moves, found by its UCI or else its SAN.
std::optional<std::uint8_t> move_index(const Position& pos, const MoveList& legal, const MoveNode& n) {
  std::optional<Move> m = parse_uci(pos, n.moveUci, legal);
  if (!m) m = parse_san(pos, n.moveSan);
  if (!m) return std::nullopt;
  const auto it = std::find(legal.begin(), legal.end(), *m);
  if (it == legal.end()) return std::nullopt;
  return std::uint8_t(it - legal.begin());
}

// Without `derive` only the position after is filled in.
std::optional<Played> play(const Position& before, const MoveList& legal, std::uint8_t index, bool derive = true) {
  if (index >= legal.size) return std::nullopt;
  const Move m = legal.moves[index];
  Position after = before;
  StateInfo st;
  after.do_move(m, st);
  Played played;
  played.index = index;
  if (!derive) {
    played.after = after;
    return played;
  }
  write_san(before, m, after, played.san);
  write_uci(m, played.uci);
  played.fen = PositionKeyWriter(after).key(after);
  // The copy leaves `st` behind, which dies here.
  played.after = after;
  return played;
}

// Where a node hangs: an earlier node, the start (no parent), or an id
// outside the game.
struct Anchor {
  std::optional<std::size_t> parent;
  bool outside = false;
};

// Values by node id: a flat table for the ids up to a bound, the usual case since games number
// their nodes from 1, and a hash map for any others.
template <class T>
class ByNodeId {
 public:
  explicit ByNodeId(std::size_t nodes) : flat_(nodes + 2) {}

  const T* find(NodeId id) const {
    if (std::uint64_t(id) < flat_.size()) return flat_[std::size_t(id)] ? &*flat_[std::size_t(id)] : nullptr;
    const auto it = rest_.find(id);
    return it == rest_.end() ? nullptr : &it->second;
  }

  T& operator[](NodeId id) {
    if (std::uint64_t(id) < flat_.size()) {
      std::optional<T>& slot = flat_[std::size_t(id)];
      if (!slot) slot.emplace();
      return *slot;
    }
    return rest_[id];
  }

 private:
  std::vector<std::optional<T>> flat_;
  std::unordered_map<NodeId, T> rest_;
};

// What both sides derive the same way, node after node, so that only what
// it fails to reproduce has to be stored.
class Replay {
 public:
  Replay(const GameHeader& header, std::size_t nodes)
      : start_fen_(repair_fen(header.startingFen.value_or(std::string(Position::StartFen)))),
        start_(Position::from_fen(start_fen_)),
        siblings_(nodes) {
    positions_.reserve(nodes);
  }

  const Position* before(const Anchor& a) const {
    if (a.outside) return nullptr;
    const std::optional<Position>& pos = a.parent ? positions_[*a.parent] : start_;
    return pos ? &*pos : nullptr;
  }

  int move_number(const std::vector<MoveNode>& nodes, const Anchor& a) const {
    if (!a.parent) return child_move_number(std::nullopt, start_fen_).moveNumber;
    // As child_move_number gives it, without reading the parent's FEN.
    const MoveNode& p = nodes[*a.parent];
    return p.isWhiteMove ? p.moveNumber : p.moveNumber + 1;
  }

  int order_index(NodeId parent_id) const {
    const int* seen = siblings_.find(parent_id);
    return seen ? *seen : 0;
  }

  void record(const MoveNode& n, const std::optional<Played>& played) {
    positions_.push_back(played ? std::optional(played->after) : std::nullopt);
    ++siblings_[n.parentId];
  }

 private:
  std::string start_fen_;
  std::optional<Position> start_;
  std::vector<std::optional<Position>> positions_;  // after each node's move, when replayed
  ByNodeId<int> siblings_;                          // nodes seen so far per parent id
};

// The position steps of a tree as it is replayed: one per move from the position before it, then
// one per line end and for a start without moves.
class StepCollector {
 public:
  StepCollector(std::vector<PositionStep>& out, std::size_t nodes) : out_(out), has_move_(nodes) {}

  void move(const Position& before, std::uint8_t index, bool main, std::optional<std::size_t> parent) {
    out_.push_back(step_of(before, index, main));
    if (parent) {
      has_move_[*parent] = true;
    } else {
      start_has_move_ = true;
    }
  }

  void finish(const Replay& replay, const std::vector<MoveNode>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (const Position* after = replay.before(Anchor{i, false}); after && !has_move_[i])
        out_.push_back(step_of(*after, NoNextMove, nodes[i].isMainLine));
    if (const Position* start = replay.before(Anchor{}); start && !start_has_move_) out_.push_back(step_of(*start, NoNextMove, true));
  }

 private:
  static PositionStep step_of(const Position& pos, std::uint8_t move, bool main) {
    return PositionStep{pos.hash(), pos.fullmove_number(), move, main, pos.side_to_move() == White};
  }
  std::vector<PositionStep>& out_;
  std::vector<bool> has_move_;
  bool start_has_move_ = false;
};

// Ids are deltas from the previous node's, wrapping, so any id round-trips.
std::int64_t id_delta(NodeId id, NodeId previous) { return std::int64_t(std::uint64_t(id) - std::uint64_t(previous)); }
NodeId add_delta(NodeId previous, std::int64_t delta) { return NodeId(std::uint64_t(previous) + std::uint64_t(delta)); }

const std::string& derived(const std::optional<Played>& played, std::string Played::*field) {
  if (!played) throw Corrupt{};
  return (*played).*field;
}

// Writes the nodes one by one, parents before children.
class NodeEncoder {
 public:
  // `trusted`: each move's SAN, UCI and key are known to be what replaying gives.
  NodeEncoder(const Game& game, bool trusted, std::vector<PositionStep>* steps)
      : nodes_(game.nodes), replay_(game.header, game.nodes.size()), trusted_(trusted), latest_(game.nodes.size()) {
    if (steps) steps_.emplace(*steps, game.nodes.size());
  }

  void write(Writer& w, std::size_t i) {
    const MoveNode& n = nodes_[i];
    const Anchor anchor = anchor_of(n);
    const Position* before = replay_.before(anchor);
    MoveList legal;
    if (before) generate_legal(*before, legal);
    const std::optional<std::uint8_t> index = before ? move_index(*before, legal, n) : std::nullopt;
    const std::optional<Played> played = index ? play(*before, legal, *index, !trusted_) : std::nullopt;
    const bool follows = i > 0 && anchor.parent == i - 1 && id_delta(n.id, previous_id_) == 1;

    std::uint32_t flags = annotation_flags(n);
    if (n.isWhiteMove) flags |= WhiteMove;
    if (n.isMainLine) flags |= MainLine;
    if (follows) flags |= FollowsPrevious;
    if (anchor.outside) flags |= ParentOutside;
    if (!index) flags |= NoMoveIndex;
    if (!played || (!trusted_ && played->san != n.moveSan)) flags |= OwnSan;
    if (!played || (!trusted_ && played->uci != n.moveUci)) flags |= OwnUci;
    if (!played || (!trusted_ && played->fen != n.fen)) flags |= OwnFen;
    if (replay_.move_number(nodes_, anchor) != n.moveNumber) flags |= OwnMoveNumber;
    if (replay_.order_index(n.parentId) != n.orderIndex) flags |= OwnOrderIndex;

    w.varuint(flags);
    if (!follows) {
      w.varint(id_delta(n.id, previous_id_));
      if (anchor.outside)
        w.varint(n.parentId);
      else
        w.varuint(anchor.parent ? i - *anchor.parent : 0);
    }
    if (index) w.byte(*index);
    if (flags & OwnSan) w.value(n.moveSan);
    if (flags & OwnUci) w.value(n.moveUci);
    if (flags & OwnFen) w.value(n.fen);
    if (flags & OwnMoveNumber) w.varint(n.moveNumber);
    if (flags & OwnOrderIndex) w.varint(n.orderIndex);
    write_annotations(w, n);

    if (steps_ && played) steps_->move(*before, played->index, n.isMainLine, anchor.parent);
    replay_.record(n, played);
    latest_[n.id] = i;
    previous_id_ = n.id;
  }

  void finish() {
    if (steps_) steps_->finish(replay_, nodes_);
  }

 private:
  Anchor anchor_of(const MoveNode& n) const {
    Anchor anchor;
    if (n.parentId == NoNode) return anchor;
    if (const std::size_t* parent = latest_.find(n.parentId))
      anchor.parent = *parent;
    else
      anchor.outside = true;
    return anchor;
  }

  const std::vector<MoveNode>& nodes_;
  Replay replay_;
  bool trusted_;
  std::optional<StepCollector> steps_;
  ByNodeId<std::size_t> latest_;  // id → index of the last node so far carrying it
  NodeId previous_id_ = NoNode;
};

// Reads the nodes back in the order NodeEncoder wrote them. Without `derive`
// it only replays the positions, leaving SAN, UCI and key empty where they
// were not stored.
class NodeDecoder {
 public:
  // `nodes`: how many will be read.
  NodeDecoder(const GameHeader& header, std::size_t nodes, bool derive = true) : replay_(header, nodes), derive_(derive) {
    steps_.reserve(nodes);
  }

  MoveNode read(Reader& r, const std::vector<MoveNode>& earlier) {
    MoveNode n;
    const std::uint64_t flags = r.varuint();
    if (flags & ~std::uint64_t(KnownNodeFlags)) throw Corrupt{};
    const Anchor anchor = read_anchor(r, flags, earlier, n);

    std::optional<Played> played;
    std::optional<std::uint8_t> index;
    if (!(flags & NoMoveIndex)) {
      const Position* before = replay_.before(anchor);
      if (!before) throw Corrupt{};
      index = r.byte();
      MoveList legal;
      generate_legal(*before, legal);
      played = play(*before, legal, *index, derive_);
      if (!played) throw Corrupt{};
    }
    const auto text = [&](std::uint64_t own, std::string Played::*field) {
      if (flags & own) return r.text();
      return derive_ ? derived(played, field) : std::string();
    };
    n.moveSan = text(OwnSan, &Played::san);
    n.moveUci = text(OwnUci, &Played::uci);
    n.fen = text(OwnFen, &Played::fen);
    n.moveNumber = flags & OwnMoveNumber ? r.integer() : replay_.move_number(earlier, anchor);
    n.orderIndex = flags & OwnOrderIndex ? r.integer() : replay_.order_index(n.parentId);
    n.isWhiteMove = flags & WhiteMove;
    n.isMainLine = flags & MainLine;
    read_annotations(r, std::uint32_t(flags), n);

    replay_.record(n, played);
    previous_id_ = n.id;
    steps_.push_back({anchor, index});
    return n;
  }

  const Replay& replay() const { return replay_; }
  // Where each node read so far hangs, and its move's index among the legal moves.
  struct Step {
    Anchor anchor;
    std::optional<std::uint8_t> index;
  };
  const std::vector<Step>& steps() const { return steps_; }

 private:
  // Sets the node's id and parent id.
  Anchor read_anchor(Reader& r, std::uint64_t flags, const std::vector<MoveNode>& earlier, MoveNode& n) const {
    const std::size_t i = earlier.size();
    Anchor anchor;
    if (flags & FollowsPrevious) {
      if (i == 0 || (flags & ParentOutside)) throw Corrupt{};
      n.id = add_delta(previous_id_, 1);
      anchor.parent = i - 1;
    } else {
      n.id = add_delta(previous_id_, r.varint());
      if (flags & ParentOutside) {
        anchor.outside = true;
        n.parentId = r.varint();
      } else if (const std::uint64_t back = r.varuint(); back > 0) {
        if (back > i) throw Corrupt{};
        anchor.parent = i - back;
      }
    }
    if (anchor.parent) n.parentId = earlier[*anchor.parent].id;
    return anchor;
  }

  Replay replay_;
  bool derive_;
  NodeId previous_id_ = NoNode;
  std::vector<Step> steps_;
};

}  // namespace

namespace {

// The payload without its CRC, or nothing when the CRC does not match.
std::optional<std::string_view> checked_payload(std::string_view bytes) {
  if (bytes.size() < 5) return std::nullopt;
  const std::string_view payload = bytes.substr(0, bytes.size() - 4);
  std::uint32_t crc = 0;
  for (int k = 0; k < 4; ++k) crc |= std::uint32_t(std::uint8_t(bytes[payload.size() + k])) << (8 * k);
  if (crc != crc32(payload)) return std::nullopt;
  return payload;
}

std::string encode(const Game& game, bool trusted, std::vector<PositionStep>* steps = nullptr) {
  Writer w;
  w.byte(game.idMark == NoNode ? Version : MarkedVersion);
  write_header(w, game.header);
  w.varuint(game.nodes.size());
  NodeEncoder nodes(game, trusted, steps);
  for (std::size_t i = 0; i < game.nodes.size(); ++i) nodes.write(w, i);
  nodes.finish();
  if (game.idMark != NoNode) w.varint(game.idMark);
  std::string bytes = w.take();
  const std::uint32_t crc = crc32(bytes);
  for (int shift = 0; shift < 32; shift += 8) bytes += char((crc >> shift) & 0xFF);
  return bytes;
}

}  // namespace

std::string encode_game(const Game& game) { return encode(game, false); }

std::string encode_read_game(const Game& game, std::vector<PositionStep>* steps) { return encode(game, true, steps); }

std::optional<Game> decode_game(std::string_view bytes) {
  const auto payload = checked_payload(bytes);
  if (!payload) return std::nullopt;
  try {
    Reader r(*payload);
    const std::uint8_t version = r.byte();
    if (version != Version && version != MarkedVersion) return std::nullopt;
    Game game;
    game.header = read_header(r);
    const std::size_t count = r.count();
    NodeDecoder nodes(game.header, count);
    game.nodes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) game.nodes.push_back(nodes.read(r, game.nodes));
    if (version == MarkedVersion && (game.idMark = r.varint()) == NoNode) return std::nullopt;
    if (r.remaining() != 0) return std::nullopt;
    return game;
  } catch (const Corrupt&) {
    return std::nullopt;
  }
}

namespace {

// Reads an encoded game's nodes one by one, replaying their moves without deriving their notation.
// `each(decoder, nodes, i)` sees each node as it is read and returns false to stop there; once all
// are read and the bytes end where they should, `end(decoder, nodes)` gives the answer. False for
// damaged bytes.
template <class Each, class End>
bool read_nodes(std::string_view bytes, Each&& each, End&& end) {
  const auto payload = checked_payload(bytes);
  if (!payload) return false;
  try {
    Reader r(*payload);
    const std::uint8_t version = r.byte();
    if (version != Version && version != MarkedVersion) return false;
    const GameHeader header = read_header(r);
    const std::size_t count = r.count();
    NodeDecoder decoder(header, count, false);
    std::vector<MoveNode> nodes;
    nodes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      nodes.push_back(decoder.read(r, nodes));
      if (!each(decoder, nodes, i)) return true;
    }
    if (version == MarkedVersion) r.varint();
    if (r.remaining() != 0) return false;
    return end(decoder, nodes);
  } catch (const Corrupt&) {
    return false;
  }
}

}  // namespace

bool game_positions(std::string_view bytes, std::vector<PositionStep>& out) {
  return read_nodes(
      bytes, [](const NodeDecoder&, const std::vector<MoveNode>&, std::size_t) { return true; },
      [&](const NodeDecoder& decoder, const std::vector<MoveNode>& nodes) {
        StepCollector steps(out, nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
          const auto& [anchor, index] = decoder.steps()[i];
          if (const Position* before = decoder.replay().before(anchor); before && index) steps.move(*before, *index, nodes[i].isMainLine, anchor.parent);
        }
        steps.finish(decoder.replay(), nodes);
        return true;
      });
}

bool main_line_steps(std::string_view bytes, std::vector<PositionStep>& out, const std::function<bool(const PositionStep&)>& more) {
  const auto step = [](const Position& pos, std::uint8_t move) {
    return PositionStep{pos.hash(), pos.fullmove_number(), move, true, pos.side_to_move() == White};
  };
  // Parents come before children, so the main line's moves come in order, each after the side
  // lines branching before it: nothing read later changes the steps already given.
  std::optional<std::size_t> last_main;
  bool damaged = false;
  const bool read = read_nodes(
      bytes,
      [&](const NodeDecoder& decoder, const std::vector<MoveNode>& nodes, std::size_t i) {
        if (!nodes[i].isMainLine) return true;
        const auto& [anchor, index] = decoder.steps()[i];
        const Position* before = decoder.replay().before(anchor);
        if (!before || !index) return !(damaged = true);
        out.push_back(step(*before, *index));
        last_main = i;
        return more(out.back());
      },
      [&](const NodeDecoder& decoder, const std::vector<MoveNode>&) {
        const Position* end = decoder.replay().before(last_main ? Anchor{*last_main, false} : Anchor{});
        if (!end) return false;
        out.push_back(step(*end, NoNextMove));
        more(out.back());
        return true;
      });
  return read && !damaged;
}

}  // namespace qm
