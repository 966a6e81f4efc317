/*
 * Turns collections into Repertoire values and carries the request helpers the repertoire routes
 * share. Access is checked first, then the collection must be among the user's repertoire
 * collections, and each result carries its positions from repertoire_of.
 */
#include "repertoire/repertoires.hpp"

#include "collections/access.hpp"
#include "positions/scope.hpp"
#include "repertoire/repertoire_cache.hpp"

namespace qm::repertoire {

// The role check comes first, so a collection the user cannot read fails there before it could
// fail as not a repertoire.
Repertoire repertoire_for(db::Connection& c, std::int64_t user, std::int64_t collection) {
  collections::require_role(c, user, collection, collections::Role::Reader);
  for (auto& used : positions::collections_for(c, user, {"repertoire_white", "repertoire_black"}, false))
    if (used.id == collection)
      return {used.id, used.name, used.shortName, used.kind.repertoireWhite, used.kind.repertoireBlack, repertoire_of(c, used.id)};
  // Reached when the collection is readable but not among the user's repertoire collections.
  http::fail(400, "not_repertoire", "The collection is not a repertoire.");
}

std::vector<Repertoire> active_repertoires(db::Connection& c, std::int64_t user, std::int64_t except) {
  std::vector<Repertoire> out;
  for (auto& used : positions::collections_for(c, user, {"repertoire_white", "repertoire_black"}))
    if (used.id != except)
      out.push_back({used.id, used.name, used.shortName, used.kind.repertoireWhite, used.kind.repertoireBlack, repertoire_of(c, used.id)});
  return out;
}

// A string goes through collections::parse_id, and a number must be a positive integer. Floats,
// booleans, zero, negatives, strings that do not parse, and a missing key all end in 400.
std::int64_t body_id(const http::Json& body, const char* key) {
  const auto it = body.find(key);
  std::optional<std::int64_t> id;
  if (it != body.end() && it->is_string()) id = collections::parse_id(it->get<std::string>());
  if (it != body.end() && it->is_number_integer() && it->get<std::int64_t>() > 0) id = it->get<std::int64_t>();
  if (!id) http::fail(400, "bad_request", std::string("'") + key + "' must be an id.");
  return *id;
}

http::Json preferences_of(db::Connection& c, std::int64_t user) {
  // Reads the preferences column as text and parses it as JSON; the first row of the result is
  // taken as the user's.
  return http::Json::parse(c.exec("SELECT preferences::text FROM users WHERE id = $1", {std::to_string(user)}).text(0, 0));
}

}  // namespace qm::repertoire
