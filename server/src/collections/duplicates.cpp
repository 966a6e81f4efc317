/*
 * Finds duplicate games among DuplicateCandidate values in three ways. Each returns keep/remove
 * pairs that point into the input vectors, so those vectors must outlive the pairs.
 * duplicates_within groups by main-line key, then by the folded names of both players.
 * duplicates_across_sources groups by main-line key and a dated game date, and compares FIDE ids
 * instead of names. duplicates_against looks up each of ours among theirs by main line, date and
 * both surnames. Every result is sorted by the removed game's id.
 */
#include "collections/duplicates.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include "players/name_rule.hpp"

namespace qm::collections {

namespace {

// Without FIDE ids on either side, a main line needs at least this many plies to count as the same
// game.
constexpr int ShortGamePlies = 20;

// Puts the game with more moves first, and the lower id first on a tie. With 52 against 40 moves
// the 52 wins; with two games of 30 moves, id 6 comes before id 7.
bool richer(const DuplicateCandidate* a, const DuplicateCandidate* b) { return a->moveCount != b->moveCount ? a->moveCount > b->moveCount : a->id < b->id; }

bool dated(const std::string& date) { return date.size() >= 4 && date.find_first_not_of("0123456789") >= 4; }

// An id that is unknown on either side does not tell the two games apart.
bool same_ids(const std::string& a, const std::string& b) { return a.empty() || b.empty() || a == b; }

std::string surname(const std::string& name) { return players::name_key(name).surname; }

void by_removed_id(std::vector<DuplicatePair>& pairs) {
  std::sort(pairs.begin(), pairs.end(), [](const DuplicatePair& a, const DuplicatePair& b) { return a.remove->id < b.remove->id; });
}

}  // namespace

std::vector<DuplicatePair> duplicates_within(const std::vector<DuplicateCandidate>& games) {
  // Only games sharing a main line can be copies: names are folded for those alone.
  std::map<std::int64_t, std::vector<const DuplicateCandidate*>> by_line;
  for (const DuplicateCandidate& g : games) by_line[g.mainLineKey].push_back(&g);

  std::vector<DuplicatePair> pairs;
  for (auto& [key, line] : by_line) {
    if (line.size() < 2) continue;
    std::map<std::tuple<std::string, std::string, std::string, std::string>, std::vector<const DuplicateCandidate*>> by_players;
    for (const DuplicateCandidate* g : line) {
      const auto w = players::name_key(g->white), b = players::name_key(g->black);
      by_players[{w.surname, w.given, b.surname, b.given}].push_back(g);
    }
    for (auto& [players, copies] : by_players) {
      if (copies.size() < 2) continue;
      // The richest copy stays, and every other copy pairs with it, so a group of n games yields
      // n-1 pairs.
      const DuplicateCandidate* keep = *std::min_element(copies.begin(), copies.end(), richer);
      for (const DuplicateCandidate* g : copies)
        if (g != keep) pairs.push_back({keep, g});
    }
  }
  by_removed_id(pairs);
  return pairs;
}

std::vector<DuplicatePair> duplicates_across_sources(const std::vector<DuplicateCandidate>& games) {
  std::map<std::pair<std::int64_t, std::string>, std::vector<const DuplicateCandidate*>> by_line_and_date;
  for (const DuplicateCandidate& g : games)
    if (dated(g.gameDate)) by_line_and_date[{g.mainLineKey, g.gameDate}].push_back(&g);
  std::vector<DuplicatePair> pairs;
  for (auto& [key, group] : by_line_and_date) {
    if (group.size() < 2) continue;
    // Sorting richest first means each game is only checked against richer games, or equal ones
    // with a lower id, that were already kept.
    std::sort(group.begin(), group.end(), richer);
    std::vector<const DuplicateCandidate*> kept;
    for (const DuplicateCandidate* g : group) {
      // The first kept game this one copies, if any; else it is kept itself.
      const auto copy_of = std::find_if(kept.begin(), kept.end(), [&](const DuplicateCandidate* k) {
        const bool ids_known = (!g->whiteFideId.empty() && !k->whiteFideId.empty()) || (!g->blackFideId.empty() && !k->blackFideId.empty());
        // Game 2 (white id 4168119, black id empty) against kept game 1 (4168119, 8603677): the
        // white ids agree and are known, the black side does not differ, so 2 is a copy.
        return same_ids(g->whiteFideId, k->whiteFideId) && same_ids(g->blackFideId, k->blackFideId) && (ids_known || g->plyCount >= ShortGamePlies);
      });
      if (copy_of == kept.end()) kept.push_back(g);
      else pairs.push_back({*copy_of, g});
    }
  }
  by_removed_id(pairs);
  return pairs;
}

std::vector<DuplicatePair> duplicates_against(const std::vector<DuplicateCandidate>& ours, const std::vector<DuplicateCandidate>& theirs) {
  std::map<std::tuple<std::int64_t, std::string, std::string, std::string>, const DuplicateCandidate*> held;
  // emplace keeps the first of theirs for each key. The date is compared as it stands, so two
  // undated games with equal lines and surnames also match.
  for (const DuplicateCandidate& g : theirs) held.emplace(std::tuple{g.mainLineKey, g.gameDate, surname(g.white), surname(g.black)}, &g);
  std::vector<DuplicatePair> pairs;
  for (const DuplicateCandidate& g : ours) {
    const auto it = held.find({g.mainLineKey, g.gameDate, surname(g.white), surname(g.black)});
    if (it != held.end()) pairs.push_back({it->second, &g});
  }
  by_removed_id(pairs);
  return pairs;
}

}  // namespace qm::collections
