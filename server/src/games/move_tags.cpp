/*
 * Fetches the move tags that a game's nodes carry, and checks that a tag belongs to a user.
 * tag_records gathers the distinct ids from every node into a set and sends them as one Postgres
 * array literal such as {3,7}. It keys the returned rows by id, so an id with no row is simply
 * absent from the map.
 */
#include "games/move_tags.hpp"

#include <set>

namespace qm::games {

TagRecords tag_records(db::Connection& c, const Game& game) {
  std::set<std::int64_t> ids;
  for (const MoveNode& n : game.nodes) ids.insert(n.tags.begin(), n.tags.end());
  TagRecords out;
  // When no node carries a tag, no query is sent and the map is empty.
  if (ids.empty()) return out;
  std::string list = "{";
  for (std::int64_t id : ids) {
    if (list.size() > 1) list += ',';
    list += std::to_string(id);
  }
  auto r = c.exec("SELECT id, name, color FROM move_tags WHERE id = ANY($1::bigint[])", {list + "}"});
  for (int i = 0; i < r.rows(); ++i) out[r.int64(i, 0)] = {{"id", r.text(i, 0)}, {"name", r.text(i, 1)}, {"color", r.text(i, 2)}};
  return out;
}

bool owns_move_tag(db::Connection& c, std::int64_t user_id, std::int64_t tag_id) {
  return c.exec("SELECT 1 FROM move_tags WHERE id = $1 AND user_id = $2", {std::to_string(tag_id), std::to_string(user_id)}).rows() > 0;
}

}  // namespace qm::games
