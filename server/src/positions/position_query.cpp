#include "positions/position_query.hpp"

#include <algorithm>

namespace qm::positions {

namespace {

// Which games of one index pass the filters; the name tests are worked out once per name.
class GameFilter {
 public:
  GameFilter(const CollectionIndex& index, const Filters& f) : f_(f) {
    if (!f.players.empty()) {
      std::vector<std::string> wanted;
      for (const auto& p : f.players) wanted.push_back(fold_name(p));
      player_ = mark_names(index, [&](const std::string& folded) { return std::find(wanted.begin(), wanted.end(), folded) != wanted.end(); });
    }
    if (!f.playerSearch.empty()) {
      const std::string part = fold_name(f.playerSearch);
      search_ = mark_names(index, [&](const std::string& folded) { return folded.find(part) != std::string::npos; });
    }
  }

  bool pass(const GameFacts& g) const {
    if (g.dead) return false;
    if (f_.speeds && std::find(f_.speeds->begin(), f_.speeds->end(), g.speed) == f_.speeds->end()) return false;
    if (f_.minElo && (g.whiteElo < f_.minElo || g.blackElo < f_.minElo)) return false;
    if (f_.sinceYear && int(g.year()) < f_.sinceYear) return false;
    if (!player_.empty() && !plays(player_, g, f_.playerSide)) return false;
    if (!search_.empty() && !plays(search_, g, f_.searchSide)) return false;
    return true;
  }

 private:
  template <class Match>
  static std::vector<bool> mark_names(const CollectionIndex& index, Match match) {
    std::vector<bool> marked(index.names.all().size());
    for (std::size_t i = 1; i < marked.size(); ++i) marked[i] = match(fold_name(index.names[std::uint32_t(i)]));
    return marked;
  }
  static bool plays(const std::vector<bool>& names, const GameFacts& g, Side side) {
    return (side != Side::Black && names[g.white]) || (side != Side::White && names[g.black]);
  }

  const Filters& f_;
  std::vector<bool> player_, search_;
};

void count_result(Result r, std::int64_t& white, std::int64_t& draws, std::int64_t& black) {
  white += r == Result::WhiteWins;
  draws += r == Result::Draw;
  black += r == Result::BlackWins;
}

int average_elo(const GameFacts& g) {
  if (g.whiteElo && g.blackElo) return (g.whiteElo + g.blackElo) / 2;
  return std::max(g.whiteElo, g.blackElo);
}

constexpr std::size_t TopCount = 3;

struct Candidate {
  int elo;
  const CollectionIndex* index;
  std::uint32_t name;
};

// What a move collects while the entries go by; names become text only at the end.
struct MoveTally {
  MoveStats stats;
  std::vector<Candidate> classical, rapidBlitz;
};

// Keeps the best few distinct players, best first; one more than shown, for equal names across collections.
void offer(std::vector<Candidate>& top, const Candidate& c) {
  for (auto& t : top)
    if (t.index == c.index && t.name == c.name) {
      t.elo = std::max(t.elo, c.elo);
      std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.elo > b.elo; });
      return;
    }
  if (top.size() == 2 * TopCount && top.back().elo >= c.elo) return;
  top.push_back(c);
  std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.elo > b.elo; });
  if (top.size() > 2 * TopCount) top.pop_back();
}

std::vector<TopPlayer> players_of(const std::vector<Candidate>& top) {
  std::vector<TopPlayer> out;
  for (const auto& c : top) {
    const std::string& name = c.index->names[c.name];
    if (std::none_of(out.begin(), out.end(), [&](const TopPlayer& p) { return p.name == name; })) out.push_back({name, c.elo});
    if (out.size() == TopCount) break;
  }
  return out;
}

bool better_game(const GameRef& a, const GameRef& b) {
  const GameFacts &x = a.facts(), &y = b.facts();
  if (average_elo(x) != average_elo(y)) return average_elo(x) > average_elo(y);
  return x.date > y.date;
}

}  // namespace

std::string fold_name(std::string_view name) {
  std::string out;
  bool space = false;
  for (char ch : name) {
    if (ch == ' ' || ch == '\t') {
      space = !out.empty();
      continue;
    }
    if (space && out.back() != ',') out += ' ';
    space = false;
    out += char(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  }
  return out;
}

PositionStats position_stats(const std::vector<const CollectionIndex*>& indexes, std::uint64_t hash, bool white_to_move,
                             const Filters& filters) {
  PositionStats out;
  std::vector<MoveTally> tallies(256);
  std::vector<bool> used(256);
  for (const CollectionIndex* index : indexes) {
    const GameFilter filter(*index, filters);
    std::int64_t last_game = -1;
    std::array<std::uint8_t, 8> seen{};  // moves already counted for this game
    std::size_t seen_count = 0;
    bool passes = false;
    index->visit(hash, [&](const Entry& e) {
      if (!filters.anyLine && !e.main) return;
      const GameFacts& g = index->games[e.game];
      if (e.game != last_game) {
        last_game = e.game;
        seen_count = 0;
        passes = filter.pass(g);
        if (!passes) return;
        ++out.total;
        count_result(g.result, out.white, out.draws, out.black);
      }
      if (!passes || e.move == NoNextMove) return;
      for (std::size_t i = 0; i < seen_count; ++i)
        if (seen[i] == e.move) return;
      if (seen_count < seen.size()) seen[seen_count++] = e.move;

      MoveTally& t = tallies[e.move];
      used[e.move] = true;
      MoveStats& m = t.stats;
      ++m.count;
      count_result(g.result, m.white, m.draws, m.black);
      if (const std::uint32_t year = g.year()) {
        m.firstYear = m.firstYear ? std::min(m.firstYear, year) : year;
        m.lastYear = std::max(m.lastYear, year);
      }
      const int elo = white_to_move ? g.whiteElo : g.blackElo;
      if (elo) {
        const Candidate c{elo, index, white_to_move ? g.white : g.black};
        if (g.speed == Speed::Classical) offer(t.classical, c);
        if (g.speed == Speed::Rapid || g.speed == Speed::Blitz) offer(t.rapidBlitz, c);
      }
      const GameRef ref{index, e.game};
      if (m.topGames.size() < TopCount || better_game(ref, m.topGames.back())) {
        m.topGames.push_back(ref);
        std::sort(m.topGames.begin(), m.topGames.end(), better_game);
        if (m.topGames.size() > TopCount) m.topGames.pop_back();
      }
    });
  }
  for (int move = 0; move < 256; ++move) {
    if (!used[move]) continue;
    MoveTally& t = tallies[move];
    t.stats.move = std::uint8_t(move);
    t.stats.topClassical = players_of(t.classical);
    t.stats.topRapidBlitz = players_of(t.rapidBlitz);
    out.moves.push_back(std::move(t.stats));
  }
  std::stable_sort(out.moves.begin(), out.moves.end(), [](const MoveStats& a, const MoveStats& b) { return a.count > b.count; });
  return out;
}

std::vector<GameAt> games_at(const std::vector<const CollectionIndex*>& indexes, std::uint64_t hash, const Filters& filters,
                             bool every_move) {
  std::vector<GameAt> out;
  for (const CollectionIndex* index : indexes) {
    const GameFilter filter(*index, filters);
    std::int64_t last_game = -1;
    std::size_t first_row = 0;
    bool passes = false, main_move = false;
    index->visit(hash, [&](const Entry& e) {
      if (!filters.anyLine && !e.main) return;
      if (e.game != last_game) {
        last_game = e.game;
        passes = filter.pass(index->games[e.game]);
        if (!passes) return;
        first_row = out.size();
        main_move = e.main;
        out.push_back({{index, e.game}, e.move});
        return;
      }
      if (!passes) return;
      if (every_move) {
        if (std::none_of(out.begin() + std::ptrdiff_t(first_row), out.end(), [&](const GameAt& g) { return g.move == e.move; }))
          out.push_back({{index, e.game}, e.move});
      } else if (e.main && !main_move) {
        out.back().move = e.move;
        main_move = true;
      }
    });
  }
  return out;
}

}  // namespace qm::positions
