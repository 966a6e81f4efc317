/*
 * Turns path text into ids and answers whether a user holds a role on a collection, read from
 * collection_access. The require_ helpers end the request with 404 when the caller has no role at
 * all, which hides the collection or game. They answer 403 when the role ranks below what is
 * needed.
 */
#include "collections/access.hpp"

#include <algorithm>
#include <cctype>

#include "http/message.hpp"

namespace qm::collections {

std::optional<std::int64_t> parse_id(const std::string& text) {
  // Ids are written one way only: no sign, no leading zero, so "007" names nothing.
  if (text.empty() || text.size() > 18 || text[0] == '0' || !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  // The limit of 18 digits keeps stoll within the int64 range. "123" gives 123, while "0", "-5"
  // and "007" give none.
  return std::stoll(text);
}

std::int64_t path_id(const std::string& text) {
  auto id = parse_id(text);
  if (!id) http::fail(404, "not_found", "Not found.");
  return *id;
}

std::optional<Role> role_on(db::Connection& c, std::int64_t user_id, std::int64_t collection_id) {
  auto r = c.exec("SELECT role FROM collection_access WHERE collection_id = $1 AND user_id = $2",
                  {std::to_string(collection_id), std::to_string(user_id)});
  return r.rows() ? parse_role(r.text(0, 0)) : std::nullopt;
}

Role require_role(db::Connection& c, std::int64_t user_id, std::int64_t collection_id, Role needed) {
  auto role = role_on(c, user_id, collection_id);
  if (!role) http::fail(404, "not_found", "The collection does not exist.");
  if (*role < needed) http::fail(403, "forbidden", std::string("This needs the role ") + role_name(needed) + " on the collection.");
  return *role;
}

std::int64_t require_game_role(db::Connection& c, std::int64_t user_id, std::int64_t game_id, Role needed) {
  // The LEFT JOIN keeps the game row when the caller has no access. A missing game (no row) and an
  // unshared one (NULL role) therefore get the same 404.
  auto r = c.exec("SELECT g.collection_id, a.role FROM games g LEFT JOIN collection_access a ON a.collection_id = g.collection_id AND a.user_id = $2 "
                  "WHERE g.id = $1",
                  {std::to_string(game_id), std::to_string(user_id)});
  if (!r.rows() || r.null(0, 1)) http::fail(404, "not_found", "The game does not exist.");
  if (parse_role(r.text(0, 1)) < needed) http::fail(403, "forbidden", std::string("This needs the role ") + role_name(needed) + " on the collection.");
  // Returns the collection id so callers can act on it without another query.
  return r.int64(0, 0);
}

}  // namespace qm::collections
