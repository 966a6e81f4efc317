/*
 * Writes collection rows on the caller's connection. create_collection inserts a collection and
 * then grants its owner the admin role. create_model_games builds on it to make a repertoire's
 * model-games collection and links it through model_collection_id. defined_uses reads a
 * collection's uses back as a list of strings.
 */
#include "collections/collection_rows.hpp"

#include "collections/record.hpp"

namespace qm::collections {

std::int64_t create_collection(db::Connection& c, std::int64_t owner_id, const NewCollection& n) {
  std::string owner = std::to_string(owner_id);
  auto r = c.exec("INSERT INTO collections (owner_id, name, short_name, description, uses) "
                  "VALUES ($1, $2, $3, $4, ARRAY(SELECT jsonb_array_elements_text($5::jsonb))) RETURNING id",
                  {owner, n.name, n.shortName, n.description, json_list(n.uses)});
  std::string id = r.text(0, 0);
  // This grant needs the id that the insert returned, so it must come after it.
  c.exec("INSERT INTO collection_access (collection_id, user_id, role) VALUES ($1, $2, 'admin')", {id, owner});
  return r.int64(0, 0);
}

std::string fit_collection_name(std::string name) {
  constexpr std::size_t Limit = 200;
  if (name.size() <= Limit) return name;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut lands on the first byte of a
  // character. If byte 200 is the second byte of the two-byte "·", cut becomes 199 and the whole
  // character is dropped.
  std::size_t cut = Limit;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

std::pair<std::int64_t, std::string> create_model_games(db::Connection& c, std::int64_t owner_id, std::int64_t repertoire_id, const std::string& repertoire_name) {
  const std::string name = fit_collection_name(repertoire_name + " \u00b7 Partides model");
  const std::int64_t id = create_collection(c, owner_id, {name, "", "", {"model"}});
  c.exec("UPDATE collections SET model_collection_id = $2 WHERE id = $1", {std::to_string(repertoire_id), std::to_string(id)});
  return {id, name};
}

std::vector<std::string> defined_uses(db::Connection& c, std::int64_t collection_id) {
  return text_list(c.exec("SELECT array_to_json(uses)::text FROM collections WHERE id = $1", {std::to_string(collection_id)}).text(0, 0));
}

}  // namespace qm::collections
