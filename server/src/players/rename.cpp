/*
 * Rewrites player names in game headers so that several spellings become one target name. A single
 * query finds every live game in a collection the user has access to whose white or black name is
 * one of the spellings, and marks each game with whether the user's role there is editor or admin.
 * Only the games so marked go to update_headers, which changes just the sides that hold a listed
 * spelling. The result counts the renamed games and the distinct collections that were changed or
 * skipped.
 */
#include "players/rename.hpp"

#include <set>

#include "collections/game_rows.hpp"
#include "http/message.hpp"

namespace qm::players {

namespace {

// Serialises the names as a JSON array, which the query unpacks with jsonb_array_elements_text.
std::string text_array(const std::vector<std::string>& items) {
  http::Json list = items;
  return list.dump();
}

}  // namespace

Renamed rename_players(db::Connection& c, std::int64_t user, const std::vector<std::string>& asked, const std::string& target) {
  // Games already under the target keep it: they are not renamed.
  std::vector<std::string> names;
  // The target is dropped from the list, so asking to rename {"A", "T"} to "T" touches only games
  // that hold "A".
  for (const auto& name : asked)
    if (name != target) names.push_back(name);
  // The names go as a JSON list: no quoting of array literals by hand.
  const auto r = c.exec(
      "SELECT g.id, g.collection_id, a.role IN ('editor', 'admin') FROM games g "
      "JOIN collection_access a ON a.collection_id = g.collection_id AND a.user_id = $1 "
      "WHERE g.deleted_at IS NULL AND (g.white IN (SELECT jsonb_array_elements_text($2::jsonb)) "
      "OR g.black IN (SELECT jsonb_array_elements_text($2::jsonb))) ORDER BY g.id",
      {std::to_string(user), text_array(names)});
  std::vector<std::int64_t> ids;
  std::set<std::int64_t> changed, skipped;
  for (int i = 0; i < r.rows(); ++i) {
    // Column 2 is true only for an editor or admin role; a game under any other role goes only
    // into the skipped collections.
    if (r.boolean(i, 2)) {
      ids.push_back(r.int64(i, 0));
      changed.insert(r.int64(i, 1));
    } else {
      skipped.insert(r.int64(i, 1));
    }
  }
  const std::set<std::string> from(names.begin(), names.end());
  collections::update_headers(c, ids, [&](collections::GameFields& f) {
    // Each side is checked on its own. For the game "A" against "B" with from = {"A"}, white
    // becomes the target and black stays "B".
    if (f.header.white && from.count(*f.header.white)) f.header.white = target;
    if (f.header.black && from.count(*f.header.black)) f.header.black = target;
  });
  // gamesUpdated is the number of ids handed to update_headers, not a count that update_headers
  // reports back.
  return {int(ids.size()), int(changed.size()), int(skipped.size())};
}

}  // namespace qm::players
