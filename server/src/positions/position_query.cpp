/*
 * Answers questions about one position over a set of collection indexes: per-move counts with
 * results, year range, best-rated movers and featured games, and the list of games that reach the
 * position. Both questions walk each index's entries for the position hash and run each game once
 * through a GameFilter built for that index. The filter joins the plain filters of passes, the
 * named player's game marks and a name search that is folded once per name. position_stats adds
 * into a StatsTally, splitting a large index between two threads whose tallies are merged before
 * result() turns name ordinals into text. The returned GameRefs point into the indexes, so they
 * are only good while those indexes are.
 */
#include "positions/position_query.hpp"

#include <algorithm>
#include <future>
#include <unordered_map>

#include "players/name_rule.hpp"
#include "positions/player_games.hpp"

namespace qm::positions {

namespace {

using PlayerMarks = std::unordered_map<const CollectionIndex*, std::vector<bool>>;

// Which games of one index pass the filters; the name search is worked out once per name.
class GameFilter {
 public:
  // `player`: the player's games of this index when the filters name a player.
  GameFilter(const CollectionIndex& index, const Filters& f, const PlayerMarks& player) : f_(f) {
    // at() throws when this index has no marks, so the marks must come from the same index list,
    // as marks_for does in both callers.
    if (!f.players.empty()) player_ = &player.at(&index);
    if (!f.playerSearch.empty()) {
      const std::string part = players::fold_name_text(f.playerSearch);
      search_.resize(index.names.all().size());
      // The entries run parallel to the name ordinals; entry 0 is left false, so ordinal 0 never
      // matches the search.
      for (std::size_t i = 1; i < search_.size(); ++i) {
        const std::string& name = index.names[std::uint32_t(i)];
        // A name matches when its folded text contains the folded search text, or when
        // name_has_words accepts it against the unfolded search.
        search_[i] = players::fold_name_text(name).find(part) != std::string::npos || players::name_has_words(name, f.playerSearch);
      }
    }
  }

  bool pass(std::uint32_t ordinal, const GameFacts& g) const {
    if (!passes(g, f_)) return false;
    if (player_ && !(*player_)[ordinal]) return false;
    // White's name is checked unless searchSide is Black, and Black's unless it is White; with
    // Both, either name matching is enough.
    if (!search_.empty() && !((f_.searchSide != Side::Black && search_[g.white]) || (f_.searchSide != Side::White && search_[g.black])))
      return false;
    return true;
  }

 private:
  const Filters& f_;
  const std::vector<bool>* player_ = nullptr;
  std::vector<bool> search_;
};

PlayerMarks marks_for(const std::vector<const CollectionIndex*>& indexes, const Filters& filters) {
  // Marks are worked out only when a player is named; otherwise GameFilter never looks into the
  // empty map.
  return filters.players.empty() ? PlayerMarks() : player_game_marks(indexes, filters);
}

// Adds one to at most one counter; a result that is none of the three adds nothing.
void count_result(Result r, std::int64_t& white, std::int64_t& draws, std::int64_t& black) {
  white += r == Result::WhiteWins;
  draws += r == Result::Draw;
  black += r == Result::BlackWins;
}

int average_elo(const GameFacts& g) {
  // Both rated: the integer mean, e.g. 2400 and 2301 give 2350. One rated: that rating, as the
  // other is 0. Neither rated: 0.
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
  std::vector<std::pair<std::uint64_t, GameRef>> topGames;  // by feature score, best first
};

// Keeps the best few distinct players, best first; twice as many as shown, for equal names across
// collections. Most games come with nothing better than what is kept, so they leave at once.
void offer(std::vector<Candidate>& top, const Candidate& c) {
  // The list is full and the newcomer is no better than the last one kept, so it leaves at once.
  if (top.size() == 2 * TopCount && top.back().elo >= c.elo) return;
  // A player is one name ordinal in one index; the same name in another index is a separate
  // candidate, merged by text in players_of.
  auto same = std::find_if(top.begin(), top.end(), [&](const Candidate& t) { return t.index == c.index && t.name == c.name; });
  if (same != top.end()) {
    // A kept player's higher rating replaces the old entry; an equal or lower one is dropped.
    if (same->elo >= c.elo) return;
    top.erase(same);
  } else if (top.size() == 2 * TopCount) {
    top.pop_back();
  }
  // Inserted before the first lower rating, so among equal ratings the earlier one stays ahead:
  // [2600, 2500] plus 2500 gives [2600, 2500, 2500] with the new one last.
  top.insert(std::find_if(top.begin(), top.end(), [&](const Candidate& t) { return t.elo < c.elo; }), c);
}

std::vector<TopPlayer> players_of(const std::vector<Candidate>& top) {
  std::vector<TopPlayer> out;
  for (const auto& c : top) {
    const std::string& name = c.index->names[c.name];
    // Walks best first and skips a name already given by another collection; e.g. six candidates
    // holding four distinct names still give three.
    if (std::none_of(out.begin(), out.end(), [&](const TopPlayer& p) { return p.name == name; })) out.push_back({name, c.elo});
    if (out.size() == TopCount) break;
  }
  return out;
}

// Featured games: the best rated, then the latest.
std::uint64_t feature_score(const GameFacts& g) { return std::uint64_t(average_elo(g)) << 32 | g.date; }

}  // namespace

bool passes(const GameFacts& g, const Filters& f) {
  if (g.dead) return false;
  // Without a speeds list any speed passes; an empty list lets no game through.
  if (f.speeds && std::find(f.speeds->begin(), f.speeds->end(), g.speed) == f.speeds->end()) return false;
  // An unrated side (0) fails any minimum above zero.
  if (f.minElo && (g.whiteElo < f.minElo || g.blackElo < f.minElo)) return false;
  // A year() of 0, which add_move treats as no year, fails whenever sinceYear is set.
  if (f.sinceYear && int(g.year()) < f.sinceYear) return false;
  return true;
}

namespace {

// One part's counts, merged with the others' at the end.
class StatsTally {
 public:
  // One slot per possible move code, indexed by the entry's 8-bit move.
  StatsTally() : moves_(256) {}

  void count(const CollectionIndex& index, const GameFilter& filter, std::uint64_t hash, bool white_to_move, bool any_line,
             std::size_t part, std::size_t parts) {
    // Games are told apart only by a change of e.game, so each game counts once in the totals as
    // long as its entries arrive one after another.
    std::int64_t last_game = -1;
    std::array<std::uint8_t, 8> seen{};  // moves already counted for this game
    std::size_t seen_count = 0;
    bool passes = false;
    // visit covers only the part-th of `parts` shares of the position's entries, which is how two
    // tallies split one index.
    index.visit(
        hash,
        [&](const Entry& e) {
          // Without anyLine, side-line entries are skipped; a game that reaches the position only
          // in side lines is left out.
          if (!any_line && !e.main) return;
          const GameFacts& g = index.games[e.game];
          if (e.game != last_game) {
            last_game = e.game;
            seen_count = 0;
            passes = filter.pass(e.game, g);
            if (!passes) return;
            ++total_.total;
            count_result(g.result, total_.white, total_.draws, total_.black);
          }
          // A failing game's later entries stop here too, since passes stays false until the next
          // game; NoNextMove counts in the totals but adds no move.
          if (!passes || e.move == NoNextMove) return;
          for (std::size_t i = 0; i < seen_count; ++i)
            if (seen[i] == e.move) return;
          // Remembers up to eight distinct moves per game, so a game playing the same move from
          // here in several lines counts once for it.
          if (seen_count < seen.size()) seen[seen_count++] = e.move;
          add_move(index, e, g, white_to_move);
        },
        part, parts);
  }

  void merge(StatsTally& other) {
    total_.total += other.total_.total, total_.white += other.total_.white, total_.draws += other.total_.draws, total_.black += other.total_.black;
    for (int move = 0; move < 256; ++move) {
      MoveTally& from = other.moves_[move];
      if (!from.stats.count) continue;
      MoveTally& to = moves_[move];
      MoveStats &a = to.stats, &b = from.stats;
      a.count += b.count, a.white += b.white, a.draws += b.draws, a.black += b.black;
      // 0 means no year, so it is kept out of the minimum instead of winning it.
      if (b.firstYear) a.firstYear = a.firstYear ? std::min(a.firstYear, b.firstYear) : b.firstYear;
      a.lastYear = std::max(a.lastYear, b.lastYear);
      // Candidates and games are offered again, so the merged lists keep the same caps and
      // best-first order.
      for (const Candidate& c : from.classical) offer(to.classical, c);
      for (const Candidate& c : from.rapidBlitz) offer(to.rapidBlitz, c);
      for (const auto& [score, ref] : from.topGames) feature(to, score, ref);
    }
  }

  PositionStats result() {
    PositionStats out = total_;
    for (int move = 0; move < 256; ++move) {
      MoveTally& t = moves_[move];
      if (!t.stats.count) continue;
      // The slot index is the move code, written back into the stats here.
      t.stats.move = std::uint8_t(move);
      t.stats.topClassical = players_of(t.classical);
      t.stats.topRapidBlitz = players_of(t.rapidBlitz);
      for (const auto& [score, ref] : t.topGames) t.stats.topGames.push_back(ref);
      out.moves.push_back(std::move(t.stats));
    }
    // Stable, so moves with equal counts stay in ascending move-code order.
    std::stable_sort(out.moves.begin(), out.moves.end(), [](const MoveStats& a, const MoveStats& b) { return a.count > b.count; });
    return out;
  }

 private:
  void add_move(const CollectionIndex& index, const Entry& e, const GameFacts& g, bool white_to_move) {
    MoveTally& t = moves_[e.move];
    MoveStats& m = t.stats;
    ++m.count;
    count_result(g.result, m.white, m.draws, m.black);
    if (const std::uint32_t year = g.year()) {
      m.firstYear = m.firstYear ? std::min(m.firstYear, year) : year;
      m.lastYear = std::max(m.lastYear, year);
    }
    // The player who made the move: the side to move here.
    if (const int elo = white_to_move ? g.whiteElo : g.blackElo) {
      // Only a rated mover gets here; a game whose speed is neither classical, rapid nor blitz
      // feeds neither player list.
      const Candidate c{elo, &index, white_to_move ? g.white : g.black};
      if (g.speed == Speed::Classical) offer(t.classical, c);
      if (g.speed == Speed::Rapid || g.speed == Speed::Blitz) offer(t.rapidBlitz, c);
    }
    // Every counted game is offered as featured for this move, rated or not.
    feature(t, feature_score(g), GameRef{&index, e.game});
  }

  static void feature(MoveTally& t, std::uint64_t score, const GameRef& ref) {
    // Full and no better than the third: rejected, so of two equal scores the earlier game stays.
    if (t.topGames.size() == TopCount && score <= t.topGames.back().first) return;
    if (t.topGames.size() == TopCount) t.topGames.pop_back();
    t.topGames.insert(std::find_if(t.topGames.begin(), t.topGames.end(), [&](const auto& x) { return x.first < score; }), {score, ref});
  }

  PositionStats total_;
  std::vector<MoveTally> moves_;
};

// Below this many blocks a second thread costs more than it saves.
constexpr std::size_t ParallelBlocks = 64;

}  // namespace

PositionStats position_stats(const std::vector<const CollectionIndex*>& indexes, std::uint64_t hash, bool white_to_move,
                             const Filters& filters) {
  StatsTally tally;
  const PlayerMarks marks = marks_for(indexes, filters);
  for (const CollectionIndex* index : indexes) {
    const GameFilter filter(*index, filters, marks);
    // Example: 40 blocks at this hash are counted in one pass here; 200 blocks are split into part
    // 0 here and part 1 on a second thread.
    if (index->blocks_of(hash) < ParallelBlocks) {
      tally.count(*index, filter, hash, white_to_move, filters.anyLine, 0, 1);
      continue;
    }
    StatsTally second;
    // The task captures by reference; other.get() waits for it and passes on any exception it
    // threw, so index, filter and second outlive it.
    auto other = std::async(std::launch::async, [&] { second.count(*index, filter, hash, white_to_move, filters.anyLine, 1, 2); });
    tally.count(*index, filter, hash, white_to_move, filters.anyLine, 0, 2);
    other.get();
    tally.merge(second);
  }
  return tally.result();
}

std::vector<GameAt> games_at(const std::vector<const CollectionIndex*>& indexes, std::uint64_t hash, const Filters& filters,
                             bool every_move) {
  std::vector<GameAt> out;
  const PlayerMarks marks = marks_for(indexes, filters);
  for (const CollectionIndex* index : indexes) {
    const GameFilter filter(*index, filters, marks);
    // As in StatsTally::count, a change of e.game marks the start of the next game's entries.
    std::int64_t last_game = -1;
    std::size_t first_row = 0;
    bool passes = false, main_move = false;
    index->visit(hash, [&](const Entry& e) {
      if (!filters.anyLine && !e.main) return;
      if (e.game != last_game) {
        last_game = e.game;
        passes = filter.pass(e.game, index->games[e.game]);
        if (!passes) return;
        // first_row marks where this game's rows begin, so the every_move check looks only at its
        // own rows.
        first_row = out.size();
        // main_move records whether the row's move already comes from a main-line entry.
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
