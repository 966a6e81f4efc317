#include "imports/duplicates.hpp"

namespace qm::imports {

std::unordered_map<std::string, std::int64_t> known_hashes(db::Connection& c, std::int64_t collection_id,
                                                           const std::vector<std::string>& hashes, DuplicateScope scope) {
  std::unordered_map<std::string, std::int64_t> known;
  if (hashes.empty()) return known;
  std::string list = "{";
  for (const auto& h : hashes) list += (list.size() > 1 ? "," : "") + h;
  list += "}";
  // Fresh rows of a bulk load have no statistics yet: the planner would take a bitmap of the whole
  // collection's rows rather than look each hash up, and batches would slow as the collection grows.
  c.exec("SET LOCAL enable_bitmapscan = off");
  auto r = c.exec(
      "SELECT encode(g.content_hash, 'hex'), g.deleted_at IS NULL, g.id FROM games g "
      "WHERE g.content_hash = ANY (ARRAY(SELECT decode(h, 'hex') FROM unnest($1::text[]) h)) "
      "AND g.collection_id = ANY (ARRAY(SELECT s.id FROM collections t JOIN collections s ON s.id = t.id "
      "OR ($3 AND NOT t.allow_external_duplicates AND s.owner_id = t.owner_id) WHERE t.id = $2))",
      {list, std::to_string(collection_id), scope == DuplicateScope::Owner ? "true" : "false"});
  c.exec("RESET enable_bitmapscan");
  for (int i = 0; i < r.rows(); ++i)
    if (r.boolean(i, 1)) known.emplace(r.text(i, 0), r.int64(i, 2));
  return known;
}

void lock_owner_imports(db::Connection& c, std::int64_t collection_id) {
  c.exec("SELECT pg_advisory_xact_lock(hashtextextended('imports', owner_id)) FROM collections WHERE id = $1",
         {std::to_string(collection_id)});
}

}  // namespace qm::imports
