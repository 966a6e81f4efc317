/*
 * Reads the practice catalogue JSON into themes and a flat list of positions. A position is given
 * either as SAN moves from the start, replayed by fen_after, or as white and black piece lists
 * turned into a FEN by fen_from_lists. Either way, Position::from_fen then rejects illegal setups.
 * Any error inside a position is rethrown with the position's id in front. Level, goal and side
 * fall back to the theme's values or to the FEN when the position omits them.
 */
#include "content/practice_catalogue.hpp"

#include <deque>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "chess/position.hpp"
#include "chess/san.hpp"

namespace qm {
namespace {

// Tokens are like "Qe2"; both lists use uppercase letters and black ones are lowercased. The board
// is indexed rank * 8 + file, so "Qe2" lands on (2 - 1) * 8 + 4 = 12.
std::string fen_from_lists(const std::string& white, const std::string& black, const std::string& to_move) {
  char board[64] = {};
  for (auto [list, lower] : {std::pair{&white, false}, std::pair{&black, true}}) {
    std::istringstream tokens(*list);
    std::string token;
    while (tokens >> token) {
      bool ok = token.size() == 3 && std::string_view("KQRBNP").find(token[0]) != std::string_view::npos &&
                token[1] >= 'a' && token[1] <= 'h' && token[2] >= '1' && token[2] <= '8';
      if (!ok) throw std::runtime_error("malformed piece token " + token);
      int square = (token[2] - '1') * 8 + (token[1] - 'a');
      if (board[square]) throw std::runtime_error("square used twice: " + token);
      // The case shift turns 'Q' into 'q'.
      board[square] = lower ? char(token[0] - 'A' + 'a') : token[0];
    }
  }
  std::string fen;
  // Ranks are written from 8 down to 1, with runs of empty squares counted: a rank holding only a
  // king on e is written "4k3".
  for (int rank = 7; rank >= 0; --rank) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      char c = board[rank * 8 + file];
      if (!c) {
        ++empty;
        continue;
      }
      if (empty) fen += char('0' + empty);
      empty = 0;
      fen += c;
    }
    if (empty) fen += char('0' + empty);
    if (rank) fen += '/';
  }
  // Positions built from lists never have castling rights or an en passant square, and the clocks
  // always start at 0 1.
  return fen + ' ' + to_move + " - - 0 1";
}

std::string fen_after(const std::string& moves) {
  Position pos = Position::start();
  // A deque keeps each earlier StateInfo where it is when emplace_back adds a new one, unlike a
  // growing vector.
  std::deque<StateInfo> states;
  std::istringstream tokens(moves);
  std::string san;
  while (tokens >> san) {
    auto m = parse_san(pos, san);
    if (!m) throw std::runtime_error("illegal move " + san);
    states.emplace_back();
    pos.do_move(*m, states.back());
  }
  return pos.fen();
}

}  // namespace

PracticeCatalogue read_practice_catalogue(std::string_view text) {
  auto json = nlohmann::json::parse(text);
  PracticeCatalogue catalogue;
  for (const auto& t : json.at("themes")) {
    // Missing theme fields make at() throw. The count is the number of positions listed under the
    // theme.
    PracticeTheme theme{t.at("id"), t.at("category"), t.at("goal"), t.at("level"), int(t.at("positions").size())};
    int n = 0;
    for (const auto& p : t.at("positions")) {
      PracticeEntry e;
      // Ids number from 1 within each theme, as in "kq_k-1".
      e.id = theme.id + "-" + std::to_string(++n);
      e.theme = theme.id;
      try {
        if (p.contains("moves")) {
          e.moves = p.at("moves");
          e.fen = fen_after(e.moves);
          // Positions reached by moves always take the theme's goal. Only list-based positions may
          // set their own goal or toMove.
          e.goal = theme.goal;
        } else {
          std::string to_move = p.value("toMove", "w");
          if (to_move != "w" && to_move != "b") throw std::runtime_error("toMove must be w or b");
          e.fen = fen_from_lists(p.at("white"), p.at("black"), to_move);
          e.goal = p.value("goal", theme.goal);
        }
        std::string error;
        auto pos = Position::from_fen(e.fen, &error);
        if (!pos) throw std::runtime_error(error);
        e.level = p.value("level", theme.level);
        // The user's side defaults to the side to move in the FEN.
        std::string side = p.value("side", std::string(1, pos->side_to_move() == White ? 'w' : 'b'));
        if (side != "w" && side != "b") throw std::runtime_error("side must be w or b");
        e.side = side[0];
        e.note = p.value("note", "");
      } catch (const std::exception& err) {
        throw std::runtime_error(e.id + ": " + err.what());
      }
      catalogue.positions.push_back(std::move(e));
    }
    catalogue.themes.push_back(std::move(theme));
  }
  return catalogue;
}

}  // namespace qm
