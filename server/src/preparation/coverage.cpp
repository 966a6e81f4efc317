/*
 * Builds the JSON answer on how well the user's repertoires of one colour meet an opponent's
 * games. coverage_json passes each game that has no set-up position to walk, which replays its
 * first plies against the union of the repertoires and records a status for each of the opponent's
 * moves. The walked lines are merged into a tree of Node counting games, scores and years, sorted
 * by games, thinned to at most MaxRows rows and emitted depth first. The answer also carries the
 * most played line and the user's own first moves or replies, marked by whether the ask follows
 * them; parse_reply_map turns the reply parameter into CoverageAsk.replies.
 */
#include "preparation/coverage.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "chess/movegen.hpp"
#include "chess/position.hpp"
#include "chess/san.hpp"
#include "http/query_fields.hpp"

namespace qm::preparation {

namespace {

using positions::PlayerGame;
using repertoire::RepertoireMoves;
using repertoire::RepertoirePositions;

// Beyond this many rows only the most played lines are listed.
constexpr std::size_t MaxRows = 400;

// The repertoires of one colour as one: a position is in when any has it.
struct Union {
  // Held by reference, so a Union must not outlive the vector it was built from.
  const std::vector<const RepertoirePositions*>& reps;
  // An entry that has moves wins at once; if every repertoire holding the position has no moves
  // there, the last such entry is returned, and nullptr when none holds it.
  const RepertoireMoves* find(std::uint64_t hash) const {
    const RepertoireMoves* found = nullptr;
    for (const RepertoirePositions* rep : reps)
      if (const RepertoireMoves* m = rep->find(hash)) {
        if (!m->moves.empty()) return m;
        found = m;
      }
    return found;
  }
};

struct Node {
  std::string san;
  bool theirs = false;  // a row: the opponent's move
  std::string status;
  // scored counts only games that have a score (score() >= 0), and points sums those scores; games
  // counts every game that passed this node.
  int games = 0, scored = 0;
  double points = 0;
  // 0 in firstYear means no dated game yet, which is why the first year seen is taken as is rather
  // than through min.
  std::uint32_t firstYear = 0, lastYear = 0;
  std::int64_t repGame = 0;
  std::string fenBefore;
  std::vector<std::unique_ptr<Node>> children;
  // A linear search that appends unseen moves, so children stay in first-seen order until
  // sort_tree.
  Node* child(const std::string& move) {
    for (auto& c : children)
      if (c->san == move) return c.get();
    children.push_back(std::make_unique<Node>());
    children.back()->san = move;
    return children.back().get();
  }
};

// One game's way through the repertoire: the moves in order with a status on each of the opponent's.
struct Walked {
  // The four vectors run in parallel, one entry per walked ply.
  std::vector<std::string> sans;
  std::vector<std::string> fens;
  std::vector<std::string> statuses;  // empty for the user's moves
  std::vector<std::int64_t> repGames;
  bool compared = false, gap = false;
};

// The game's line stores, at each ply, an index into the legal move list generated at that
// position, so moves must be replayed from the start in order. A game with no line through the
// repertoire, or filtered out by ask, comes back with compared false.
Walked walk(const PlayerGame& g, const Union& rep, const CoverageAsk& ask) {
  Walked w;
  Position pos = Position::start();
  // One StateInfo per ply, kept for the whole walk, since do_move is handed states[ply].
  std::array<StateInfo, positions::LinePlies> states;
  const RepertoireMoves* here = rep.find(pos.hash());
  if (!here || here->moves.empty()) return w;  // a repertoire of other starts: nothing to compare
  for (std::size_t ply = 0; ply < positions::LinePlies; ++ply) {
    const std::uint8_t index = g.facts().line[ply];
    if (index == NoNextMove) break;
    MoveList legal;
    generate_legal(pos, legal);
    // An index past the legal list ends the walk rather than reading out of range.
    if (index >= legal.size) break;
    const Move m = legal.moves[index];
    const std::string san = move_to_san(pos, m);
    const std::string fen = pos.fen();
    // Ply 0 is White's move. With myWhite true, ply 0 gives (true != true) = false, the user's own
    // move, and ply 1 gives the opponent's.
    const bool theirs = (ply % 2 == 0) != ask.myWhite;
    // Games where the user's side plays a first move or reply they do not follow are not compared.
    if (!theirs && ply == 0 && ask.first && !ask.first->count(san)) return {};
    if (!theirs && ply == 1) {
      // w.sans[0] exists, since ply 0 was pushed first; a first move with no entry in replies
      // leaves every reply allowed.
      const auto it = ask.replies.find(w.sans[0]);
      if (it != ask.replies.end() && !it->second.count(san)) return {};
    }
    // The repertoire game belongs to the position before the move.
    const std::int64_t rep_game = here->game;
    pos.do_move(m, states[ply]);
    const RepertoireMoves* next = rep.find(pos.hash());
    w.sans.push_back(san);
    w.fens.push_back(fen);
    w.repGames.push_back(rep_game);
    if (!theirs) {
      w.statuses.emplace_back();
      if (!next) break;  // the user's side left the repertoire: nothing to answer
      here = next;
      continue;
    }
    w.compared = true;
    // The repertoire stops at the position the opponent moved from.
    if (here->moves.empty()) {
      w.statuses.push_back("end");
      break;
    }
    // The repertoire answers here, but the position after the opponent's move is in none of them;
    // matching by hash makes transpositions count as covered.
    if (!next) {
      w.statuses.push_back("gap");
      w.gap = true;
      break;
    }
    w.statuses.push_back("covered");
    here = next;
  }
  // The user's moves after the opponent's last row show no line of theirs.
  while (!w.statuses.empty() && w.statuses.back().empty()) w.sans.pop_back(), w.fens.pop_back(), w.statuses.pop_back(), w.repGames.pop_back();
  return w;
}

// Depth first, with line holding the moves from the root. Skipping a child also skips its subtree,
// which is sound because a node never has more games than its parent. Score is a rounded
// percentage: 7.5 points over 10 scored games gives 75.
void emit(const Node& node, std::vector<std::string>& line, int base, int min_games, http::Json& rows) {
  for (const auto& child : node.children) {
    if (child->games < min_games) continue;
    line.push_back(child->san);
    if (child->theirs)
      rows.push_back({{"line", line},
                      {"status", child->status},
                      {"games", child->games},
                      {"share", base ? double(child->games) / base : 0.0},
                      {"score", child->scored ? http::Json(std::lround(100 * child->points / child->scored)) : http::Json()},
                      {"firstYear", child->firstYear ? http::Json(child->firstYear) : http::Json()},
                      {"lastYear", child->lastYear ? http::Json(child->lastYear) : http::Json()},
                      {"repGameId", child->repGame ? http::Json(std::to_string(child->repGame)) : http::Json()},
                      {"fenBefore", child->fenBefore}});
    emit(*child, line, base, min_games, rows);
    line.pop_back();
  }
}

void sort_tree(Node& node) {
  // Stable, so nodes with equal games keep their first-seen order.
  std::stable_sort(node.children.begin(), node.children.end(), [](const auto& a, const auto& b) { return a->games > b->games; });
  for (auto& c : node.children) sort_tree(*c);
}

// Gathers the games of opponent rows only, which are the nodes emit turns into rows.
void count_rows(const Node& node, std::vector<int>& counts) {
  for (const auto& c : node.children) {
    if (c->theirs) counts.push_back(c->games);
    count_rows(*c, counts);
  }
}

// The user's moves at a position of the repertoires, with how many repertoires play each.
std::vector<std::pair<std::string, int>> user_moves(const std::vector<const RepertoirePositions*>& reps, const Position& pos) {
  // SANs come from the legal moves at pos, and indices past the list are skipped.
  MoveList legal;
  generate_legal(pos, legal);
  std::vector<std::pair<std::string, int>> out;
  for (const RepertoirePositions* rep : reps) {
    const RepertoireMoves* m = rep->find(pos.hash());
    if (!m) continue;
    for (std::uint8_t index : m->moves) {
      if (index >= legal.size) continue;
      const std::string san = move_to_san(pos, legal.moves[index]);
      auto it = std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == san; });
      if (it == out.end()) out.push_back({san, 1});
      else ++it->second;
    }
  }
  // The most widely held move comes first, and ties keep their repertoire order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return out;
}

http::Json options_json(const std::vector<std::pair<std::string, int>>& moves, const std::optional<std::set<std::string>>& on) {
  http::Json out = http::Json::array();
  // With no `on` set, every move counts as on.
  for (const auto& [san, n] : moves) out.push_back({{"san", san}, {"on", !on || on->count(san) > 0}, {"n", n}});
  return out;
}

}  // namespace

// Repeated keys merge their sets, and empty alternatives are skipped, so "e4:|e5" gives {e5};
// "e4:" maps e4 to an empty set, and walk then drops every game opening e4.
std::map<std::string, std::set<std::string>> parse_reply_map(const std::string& text) {
  std::map<std::string, std::set<std::string>> out;
  for (std::string_view entry : http::comma_list(text)) {
    const auto colon = entry.find(':');
    if (colon == std::string_view::npos || colon == 0) http::fail(400, "bad_request", "'reply' is a list of move:reply|reply entries joined by commas.");
    auto& replies = out[std::string(entry.substr(0, colon))];
    std::string_view rest = entry.substr(colon + 1);
    while (!rest.empty()) {
      const auto bar = rest.find('|');
      if (bar != 0) replies.emplace(rest.substr(0, bar));
      rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
  }
  return out;
}

http::Json coverage_json(const std::vector<PlayerGame>& games, const std::vector<const RepertoirePositions*>& reps, const CoverageAsk& ask) {
  const Union rep{reps};
  Node root;
  int base = 0, gaps = 0, total = 0;
  std::set<std::string> faced;  // the first moves their opponents played against them
  for (const PlayerGame& g : games) {
    // Set-up games are left out of total as well.
    if (g.facts().setUp) continue;
    ++total;
    // Only for a White user: the first move the opponent met as Black, later set against the
    // user's first moves to list the ones never faced.
    if (g.facts().line[0] != NoNextMove && ask.myWhite) {
      Position start = Position::start();
      MoveList legal;
      generate_legal(start, legal);
      if (g.facts().line[0] < legal.size) faced.insert(move_to_san(start, legal.moves[g.facts().line[0]]));
    }
    const Walked w = walk(g, rep, ask);
    if (!w.compared) continue;
    ++base;
    gaps += w.gap;
    Node* node = &root;
    const double s = g.score();
    for (std::size_t i = 0; i < w.sans.size(); ++i) {
      node = node->child(w.sans[i]);
      ++node->games;
      if (s >= 0) ++node->scored, node->points += s;
      // A year of 0 counts as unknown.
      if (const std::uint32_t y = g.facts().year()) {
        node->firstYear = node->firstYear ? std::min(node->firstYear, y) : y;
        node->lastYear = std::max(node->lastYear, y);
      }
      // Each game reaching a node by the same moves walks the same positions of the same
      // repertoires, so overwriting these fields keeps one value per node.
      node->theirs = !w.statuses[i].empty();
      if (node->theirs) node->status = w.statuses[i];
      node->repGame = w.repGames[i];
      node->fenBefore = w.fens[i];
    }
  }
  sort_tree(root);

  std::vector<int> counts;
  count_rows(root, counts);
  int min_games = 0;
  // With 500 rows whose 400th largest game count is 3, min_games becomes 4 and every row of 3
  // games or fewer goes, leaving fewer than 400.
  const bool truncated = counts.size() > MaxRows;
  if (truncated) {
    std::nth_element(counts.begin(), counts.begin() + MaxRows - 1, counts.end(), std::greater<>());
    min_games = counts[MaxRows - 1] + 1;  // ties at the cut go, so the list stays under the cap
  }
  http::Json rows = http::Json::array();
  std::vector<std::string> line;
  emit(root, line, base, min_games, rows);

  // The most likely line: the most played move at each step, to the last of the opponent's moves.
  http::Json likely;
  std::vector<std::string> path;
  const Node* last_row = nullptr;
  std::size_t row_length = 0;
  // After sort_tree the front child is the most played, so this follows the top move down to a
  // leaf; the path is then cut back to the last opponent row.
  for (const Node* node = &root; !node->children.empty();) {
    node = node->children.front().get();
    path.push_back(node->san);
    if (node->theirs) last_row = node, row_length = path.size();
  }
  if (last_row) {
    path.resize(row_length);
    likely = {{"line", path}, {"prob", base ? double(last_row->games) / base : 0.0}, {"games", last_row->games}, {"status", last_row->status}};
  }

  http::Json out = {{"myColor", ask.myWhite ? "white" : "black"},
                    {"hasRepertoire", !reps.empty()},
                    {"repertoires", reps.size()},
                    {"total", total},
                    {"base", base},
                    {"coverage", base ? http::Json(std::lround(100.0 * (base - gaps) / base)) : http::Json()},
                    {"truncated", truncated},
                    {"partial", false},
                    {"likely", likely},
                    {"rows", std::move(rows)}};
  const Position start = Position::start();
  if (ask.myWhite) {
    const auto mine = user_moves(reps, start);
    // ask.first marks which of the user's first moves are followed.
    out["firstMoves"] = options_json(mine, ask.first);
    http::Json never = http::Json::array();
    for (const auto& [san, n] : mine)
      if (!faced.count(san)) never.push_back(san);
    out["neverFaced"] = std::move(never);
  } else {
    http::Json replies = http::Json::array();
    MoveList legal;
    generate_legal(start, legal);
    for (const auto& [white_move, n] : user_moves(reps, start)) {
      // user_moves built these SANs from the legal moves at the start, so the search finds a
      // match.
      const Move* m = std::find_if(legal.begin(), legal.begin() + legal.size, [&](Move x) { return move_to_san(start, x) == white_move; });
      Position after = start;
      StateInfo state;
      after.do_move(*m, state);
      const auto it = ask.replies.find(white_move);
      replies.push_back({{"move", white_move},
                         {"options", options_json(user_moves(reps, after), it == ask.replies.end() ? std::nullopt : std::optional(it->second))}});
    }
    out["replies"] = std::move(replies);
    // Kept in the answer for Black as an empty list.
    out["neverFaced"] = http::Json::array();
  }
  return out;
}

}  // namespace qm::preparation
