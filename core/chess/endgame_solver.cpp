#include "chess/endgame_solver.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "chess/bitboard.hpp"

namespace qm {
namespace {

// Stored values, for the side to move: v > 0 wins in v plies, v < 0 loses in
// -v - 1 plies, 0 is a draw (or, while building, not yet known).
constexpr std::int16_t Invalid = INT16_MIN;
constexpr std::int16_t NoExit = INT16_MIN + 1;

std::int16_t from_child(std::int16_t child) {
  if (child > 0) return std::int16_t(-(child + 2));
  if (child < 0) return std::int16_t(-child);
  return 0;
}

// Is `a` better than `b` for the side to move?
bool better(std::int16_t a, std::int16_t b) {
  auto rank = [](std::int16_t v) { return v > 0 ? 100000 - v : v == 0 ? 0 : -100000 - v; };
  return rank(a) > rank(b);
}

// Pieces in table order: white king, black king, then the others by colour
// and falling piece type.
struct Board {
  int n = 0;
  Piece piece[EndgameSolver::MaxPieces] = {};
  Square sq[EndgameSolver::MaxPieces] = {};
  Color stm = White;

  Bitboard occupied(Color c) const {
    Bitboard b = 0;
    for (int i = 0; i < n; ++i)
      if (color_of(piece[i]) == c) b |= square_bb(sq[i]);
    return b;
  }
  bool has_pawns() const {
    for (int i = 0; i < n; ++i)
      if (type_of(piece[i]) == Pawn) return true;
    return false;
  }
  Square king(Color c) const { return sq[c == White ? 0 : 1]; }

  bool attacked(Square s, Color by, Bitboard occ) const {
    for (int i = 0; i < n; ++i) {
      if (color_of(piece[i]) != by) continue;
      Bitboard a;
      switch (type_of(piece[i])) {
        case Pawn: a = pawn_attacks(by, sq[i]); break;
        case Knight: a = knight_attacks(sq[i]); break;
        case Bishop: a = bishop_attacks(sq[i], occ); break;
        case Rook: a = rook_attacks(sq[i], occ); break;
        case Queen: a = queen_attacks(sq[i], occ); break;
        default: a = king_attacks(sq[i]);
      }
      if (a & square_bb(s)) return true;
    }
    return false;
  }
  bool valid() const {
    Bitboard seen = 0;
    for (int i = 0; i < n; ++i) {
      if (seen & square_bb(sq[i])) return false;
      seen |= square_bb(sq[i]);
      if (type_of(piece[i]) == Pawn && (rank_of(sq[i]) == 0 || rank_of(sq[i]) == 7)) return false;
    }
    return !attacked(king(~stm), stm, seen);
  }
  void remove(int i) {
    for (int j = i; j + 1 < n; ++j) {
      piece[j] = piece[j + 1];
      sq[j] = sq[j + 1];
    }
    --n;
  }
};

int order_key(Piece p) { return color_of(p) * 8 + (7 - type_of(p)); }

// Orders the pieces, and swaps the colours when Black has the more material,
// so one table serves both.
std::uint32_t normalize(Board& b) {
  // Each side's piece types, strongest first, zero-padded: compared as words.
  auto material_of = [&](Color c) {
    std::array<int, EndgameSolver::MaxPieces> types{};
    int k = 0;
    for (int i = 0; i < b.n; ++i)
      if (color_of(b.piece[i]) == c) types[k++] = type_of(b.piece[i]);
    std::sort(types.rbegin(), types.rend());
    return types;
  };
  if (material_of(Black) > material_of(White)) {
    for (int i = 0; i < b.n; ++i) {
      b.piece[i] = make_piece(~color_of(b.piece[i]), type_of(b.piece[i]));
      b.sq[i] ^= 56;
    }
    b.stm = ~b.stm;
  }
  for (int i = 1; i < b.n; ++i)
    for (int j = i; j > 0; --j) {
      auto key = [&](int k) {
        Piece p = b.piece[k];
        int first = p == WKing ? 0 : p == BKing ? 1 : 2;
        return std::array<int, 3>{first, order_key(p), b.sq[k]};
      };
      if (key(j) < key(j - 1)) {
        std::swap(b.piece[j], b.piece[j - 1]);
        std::swap(b.sq[j], b.sq[j - 1]);
      }
    }
  std::uint32_t code = std::uint32_t(b.n);
  for (int i = 0; i < b.n; ++i) code |= std::uint32_t(b.piece[i]) << (4 + 4 * i);
  return code;
}

// The eight symmetries of the board: bit 0 mirrors the files, bit 1 the
// ranks, bit 2 swaps files and ranks. With pawns only the file mirror keeps
// the rules.
struct Symmetry {
  Square map[8][64];
  int slot_pawnless[64];  // the white king's slot: files a-d, rank not above file
  int slot_pawns[64];     // files a-d
  Square square_pawnless[10];
  Square square_pawns[32];
  // The symmetries taking a white king on that square into its slots.
  int pawnless_count[64] = {};
  int pawnless_symmetry[64][2] = {};
  Symmetry() {
    for (int t = 0; t < 8; ++t)
      for (Square s = 0; s < 64; ++s) {
        int f = file_of(s), r = rank_of(s);
        if (t & 1) f = 7 - f;
        if (t & 2) r = 7 - r;
        if (t & 4) std::swap(f, r);
        map[t][s] = make_square(f, r);
      }
    int k = 0, p = 0;
    for (Square s = 0; s < 64; ++s) {
      int f = file_of(s), r = rank_of(s);
      slot_pawnless[s] = f <= 3 && r <= f ? k : -1;
      if (slot_pawnless[s] >= 0) square_pawnless[k++] = s;
      slot_pawns[s] = f <= 3 ? p : -1;
      if (slot_pawns[s] >= 0) square_pawns[p++] = s;
    }
    for (Square s = 0; s < 64; ++s)
      for (int t = 0; t < 8; ++t)
        if (slot_pawnless[map[t][s]] >= 0 && pawnless_count[s] < 2) pawnless_symmetry[s][pawnless_count[s]++] = t;
  }
};
const Symmetry sym;

}  // namespace

struct EndgameSolver::Table {
  int n = 0;
  Piece piece[MaxPieces] = {};
  bool pawns = false;
  int slots = 0;
  std::uint32_t size = 0;
  std::vector<std::int16_t> value;

  explicit Table(std::uint32_t code) {
    n = int(code & 15);
    for (int i = 0; i < n; ++i) piece[i] = Piece((code >> (4 + 4 * i)) & 15);
    for (int i = 0; i < n; ++i) pawns = pawns || type_of(piece[i]) == Pawn;
    slots = pawns ? 32 : 10;
    size = 2 * std::uint32_t(slots);
    for (int i = 1; i < n; ++i) size *= 64;
  }

  // The index of the board or of its mirror image that comes first; the same
  // for every image of one position.
  std::uint32_t index(const Board& b) const {
    std::uint32_t best = UINT32_MAX;
    int count = pawns ? 1 : sym.pawnless_count[b.sq[0]];
    for (int c = 0; c < count; ++c) {
      int t = pawns ? (file_of(b.sq[0]) > 3 ? 1 : 0) : sym.pawnless_symmetry[b.sq[0]][c];
      Square k = sym.map[t][b.sq[0]];
      int slot = pawns ? sym.slot_pawns[k] : sym.slot_pawnless[k];
      if (slot < 0) continue;
      Square s[MaxPieces];
      for (int i = 1; i < n; ++i) s[i] = sym.map[t][b.sq[i]];
      // Like pieces are interchangeable: keep their squares in order.
      for (int i = 3; i < n; ++i)
        for (int j = i; j > 2 && piece[j] == piece[j - 1] && s[j] < s[j - 1]; --j) std::swap(s[j], s[j - 1]);
      std::uint32_t idx = std::uint32_t(b.stm) * slots + slot;
      for (int i = 1; i < n; ++i) idx = idx * 64 + s[i];
      best = std::min(best, idx);
    }
    return best;
  }

  Board board(std::uint32_t idx) const {
    Board b;
    b.n = n;
    for (int i = n - 1; i >= 1; --i) {
      b.sq[i] = Square(idx % 64);
      idx /= 64;
    }
    b.sq[0] = pawns ? sym.square_pawns[idx % slots] : sym.square_pawnless[idx % slots];
    b.stm = Color(idx / slots);
    for (int i = 0; i < n; ++i) b.piece[i] = piece[i];
    return b;
  }
};

namespace {

struct Child {
  Board board;
  bool exit;  // a capture or promotion: another material's table
};

// The boards reached by the legal moves of `b`.
template <class F>
void for_each_move(const Board& b, F&& visit) {
  Bitboard own = b.occupied(b.stm), theirs = b.occupied(~b.stm), occ = own | theirs;
  for (int i = 0; i < b.n; ++i) {
    if (color_of(b.piece[i]) != b.stm) continue;
    PieceType pt = type_of(b.piece[i]);
    Square from = b.sq[i];
    Bitboard targets;
    if (pt == Pawn) {
      Square one = from + pawn_push(b.stm);
      targets = pawn_attacks(b.stm, from) & theirs;
      if (!(occ & square_bb(one))) {
        targets |= square_bb(one);
        Square two = one + pawn_push(b.stm);
        if (relative_rank(b.stm, rank_of(from)) == 1 && !(occ & square_bb(two))) targets |= square_bb(two);
      }
    } else {
      targets = attacks_bb(pt, from, occ) & ~own;
    }
    while (targets) {
      Square to = pop_lsb(targets);
      bool promotes = pt == Pawn && relative_rank(b.stm, rank_of(to)) == 7;
      for (PieceType promo : {Queen, Rook, Bishop, Knight}) {
        Child c{b, promotes || (theirs & square_bb(to))};
        c.board.sq[i] = to;
        if (promotes) c.board.piece[i] = make_piece(b.stm, promo);
        for (int j = 0; j < c.board.n; ++j)
          if (j != i && c.board.sq[j] == to) {
            c.board.remove(j);
            break;
          }
        if (!c.board.attacked(c.board.king(b.stm), ~b.stm, c.board.occupied(White) | c.board.occupied(Black))) {
          c.board.stm = ~b.stm;
          visit(c);
        }
        if (!promotes) break;
      }
    }
  }
}

// The boards from which a quiet move (no capture, no promotion) leads to `b`.
template <class F>
void for_each_unmove(const Board& b, F&& visit) {
  Color mover = ~b.stm;
  Bitboard occ = b.occupied(White) | b.occupied(Black);
  for (int i = 0; i < b.n; ++i) {
    if (color_of(b.piece[i]) != mover) continue;
    PieceType pt = type_of(b.piece[i]);
    Square to = b.sq[i];
    Bitboard sources;
    if (pt == Pawn) {
      sources = 0;
      int rr = relative_rank(mover, rank_of(to));
      Square one = to - pawn_push(mover);
      if (rr >= 2 && !(occ & square_bb(one))) {
        sources |= square_bb(one);
        Square two = one - pawn_push(mover);
        if (rr == 3 && !(occ & square_bb(two))) sources |= square_bb(two);
      }
    } else {
      sources = attacks_bb(pt, to, occ) & ~occ;
    }
    while (sources) {
      Board q = b;
      q.sq[i] = pop_lsb(sources);
      q.stm = mover;
      Bitboard qocc = (occ & ~square_bb(to)) | square_bb(q.sq[i]);
      if (!q.attacked(q.king(b.stm), mover, qocc)) visit(q);
    }
  }
}

void add_distinct(std::vector<std::uint32_t>& list, std::uint32_t idx) {
  if (std::find(list.begin(), list.end(), idx) == list.end()) list.push_back(idx);
}

}  // namespace

EndgameSolver::EndgameSolver() = default;
EndgameSolver::~EndgameSolver() = default;

EndgameSolver::Table& EndgameSolver::table(std::uint32_t material) {
  if (auto it = tables_.find(material); it != tables_.end()) return *it->second;
  auto& t = *tables_.emplace(material, std::make_unique<Table>(material)).first->second;

  auto probe_board = [this](Board b) {
    std::uint32_t code = normalize(b);
    Table& other = table(code);
    return other.value[other.index(b)];
  };

  // Every position: its quiet moves still to refute, and the best of its
  // captures and promotions, whose values the smaller tables already hold.
  t.value.assign(t.size, 0);
  std::vector<std::uint8_t> remaining(t.size, 0);
  std::vector<std::int16_t> exit_value(t.size, NoExit);
  std::vector<std::vector<std::uint32_t>> pending_win, pending_loss;
  auto schedule = [](std::vector<std::vector<std::uint32_t>>& at, int ply, std::uint32_t idx) {
    if (int(at.size()) <= ply) at.resize(ply + 1);
    at[ply].push_back(idx);
  };
  std::vector<std::uint32_t> level, children;
  for (std::uint32_t idx = 0; idx < t.size; ++idx) {
    Board b = t.board(idx);
    if (!b.valid() || t.index(b) != idx) {
      t.value[idx] = Invalid;
      continue;
    }
    children.clear();
    bool any = false;
    std::int16_t best = NoExit;
    for_each_move(b, [&](const Child& c) {
      any = true;
      if (!c.exit) return add_distinct(children, t.index(c.board));
      std::int16_t v = from_child(probe_board(c.board));
      if (best == NoExit || better(v, best)) best = v;
    });
    if (!any) {
      if (b.attacked(b.king(b.stm), ~b.stm, b.occupied(White) | b.occupied(Black))) {
        t.value[idx] = -1;
        level.push_back(idx);
      }
      continue;
    }
    remaining[idx] = std::uint8_t(children.size());
    exit_value[idx] = best;
    if (best != NoExit && best > 0) schedule(pending_win, best, idx);
    if (best != NoExit && best < 0 && children.empty()) schedule(pending_loss, -best - 1, idx);
  }

  // Ply by ply: a position wins in d when a move reaches a loss in d - 1, and
  // loses in d when its last quiet move not yet refuted reaches a win in d - 1.
  std::vector<std::uint32_t> next, preds;
  for (int d = 1; !level.empty() || d < int(std::max(pending_win.size(), pending_loss.size())); ++d) {
    next.clear();
    bool wins = d % 2 == 1;
    for (std::uint32_t q : level) {
      preds.clear();
      for_each_unmove(t.board(q), [&](const Board& p) { add_distinct(preds, t.index(p)); });
      for (std::uint32_t p : preds) {
        if (t.value[p] != 0) continue;
        if (wins) {
          t.value[p] = std::int16_t(d);
          next.push_back(p);
        } else if (--remaining[p] == 0) {
          std::int16_t e = exit_value[p];
          if (e == NoExit || (e < 0 && -e - 1 <= d)) {
            t.value[p] = std::int16_t(-(d + 1));
            next.push_back(p);
          } else if (e < 0) {
            schedule(pending_loss, -e - 1, p);
          }
        }
      }
    }
    auto& pending = wins ? pending_win : pending_loss;
    if (d < int(pending.size()))
      for (std::uint32_t p : pending[d])
        if (t.value[p] == 0) {
          t.value[p] = std::int16_t(wins ? d : -(d + 1));
          next.push_back(p);
        }
    level.swap(next);
  }
  return t;
}

std::optional<EndgameValue> EndgameSolver::probe(const Position& pos) {
  Bitboard all = pos.pieces();
  if (popcount(all) > MaxPieces || pos.castling_rights() != NoCastling) return std::nullopt;
  Board b;
  b.stm = pos.side_to_move();
  while (all) {
    Square s = pop_lsb(all);
    b.piece[b.n] = pos.piece_on(s);
    b.sq[b.n++] = s;
  }
  std::uint32_t code = normalize(b);
  Table& t = table(code);
  std::int16_t v = t.value[t.index(b)];
  if (v > 0) return EndgameValue{Outcome::Win, v};
  if (v < 0) return EndgameValue{Outcome::Loss, -v - 1};
  return EndgameValue{};
}

}  // namespace qm
