// The duplicate checks of a collection: a preview of the pairs, or their removal, in one transaction.
#include <functional>

#include "auth/session.hpp"
#include "collections/access.hpp"
#include "collections/duplicates.hpp"
#include "collections/game_rows.hpp"
#include "collections/routes.hpp"
#include "game/encoding.hpp"
#include "games/tree_facts.hpp"
#include "http/fields.hpp"

namespace qm::collections {

namespace {

// A preview lists this many pairs at most; applying removes them all.
constexpr std::size_t PreviewPairs = 200;

// Rows stored before main lines were keyed get their key once, here.
void key_older_rows(db::Connection& c, std::int64_t collection) {
  // Only rows that have no key yet are read, so once they are keyed this returns nothing and the
  // function stops early.
  const db::Result r = c.exec("SELECT id, tree FROM games WHERE collection_id = $1 AND main_line_key IS NULL", {std::to_string(collection)});
  if (r.rows() == 0) return;
  http::Json keys = http::Json::array();
  for (int i = 0; i < r.rows(); ++i)
    if (auto game = decode_game(r.bytes(i, 1))) keys.push_back({{"id", r.int64(i, 0)}, {"key", games::tree_facts(*game).mainLineKey}});
  // All keys go in one statement as a JSON list of {id, key} records, joined back to the games by
  // id.
  c.exec("UPDATE games g SET main_line_key = k.key FROM jsonb_to_recordset($1::jsonb) AS k (id bigint, key bigint) WHERE g.id = k.id", {keys.dump()});
}

// The live games of a collection as the checks compare them. A collection the caller only reads
// is not written to: its older rows are keyed in memory.
std::vector<DuplicateCandidate> candidates(db::Connection& c, std::int64_t collection, bool writable) {
  // Only the checked collection is written to. The other collection is required only at Reader, so
  // its unkeyed rows are keyed in memory below.
  if (writable) key_older_rows(c, collection);
  const auto fide_id = [](const char* tag) {
    // Builds a subquery for the value of the first [tag, value] entry in other_tags whose tag
    // matches, or '' when there is none. The tag comes only from the literals passed in this file.
    return std::string("coalesce((SELECT t->>1 FROM jsonb_array_elements(other_tags) t WHERE t->>0 = '") + tag + "' LIMIT 1), '')";
  };
  // Column 5 adds side-line moves to main-line plies to give moveCount. Column 8 carries the tree
  // only when main_line_key is null, so trees are fetched only for rows whose key must still be
  // worked out.
  const db::Result r = c.exec(
      "SELECT id, coalesce(white, ''), coalesce(black, ''), coalesce(event, ''), coalesce(game_date, ''), ply_count + variant_move_count, "
      "ply_count, main_line_key, CASE WHEN main_line_key IS NULL THEN tree END, " + fide_id("WhiteFideId") + ", " + fide_id("BlackFideId") +
          " FROM games WHERE collection_id = $1 AND deleted_at IS NULL",
      {std::to_string(collection)});
  std::vector<DuplicateCandidate> games;
  games.reserve(std::size_t(r.rows()));
  for (int i = 0; i < r.rows(); ++i) {
    std::int64_t key = 0;
    // A row with neither a stored key nor a decodable tree is left out of every check.
    if (!r.null(i, 7)) key = r.int64(i, 7);
    else if (auto game = decode_game(r.bytes(i, 8))) key = games::tree_facts(*game).mainLineKey;
    else continue;
    // Column 8 is skipped here: it held only the tree used for the key, and the FIDE ids come from
    // columns 9 and 10.
    games.push_back({r.int64(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4), int(r.int64(i, 5)), int(r.int64(i, 6)), key,
                     r.text(i, 9), r.text(i, 10)});
  }
  return games;
}

http::Json side_json(const DuplicateCandidate& g) {
  const auto text = [](const std::string& s) { return s.empty() ? http::Json() : http::Json(s); };
  // moveCount is given in full moves, rounded up (41 plies becomes 21). The id is sent as a
  // string, and empty texts become JSON null.
  return {{"id", std::to_string(g.id)}, {"white", text(g.white)}, {"black", text(g.black)}, {"event", text(g.event)},
          {"gameDate", text(g.gameDate)}, {"moveCount", (g.plyCount + 1) / 2}};
}

using FindPairs = std::function<std::vector<DuplicatePair>(const std::vector<DuplicateCandidate>& ours, const std::vector<DuplicateCandidate>& theirs)>;

// Previews answer `pairs` or `sample` (named by the mode) and `duplicates`; applying, `removed`.
void add_check(app::App& app, const std::string& name, const char* preview_field, bool against_other, FindPairs find) {
  // The handler holds app by reference, so app must outlive the router.
  app.router.add("POST", "/api/collections/{id}/" + name, [&app, preview_field, against_other, find](http::Request& req) {
    const std::int64_t id = path_id(req.params.at("id"));
    const http::Json body = req.json();
    // Without "apply": true the check only previews and writes nothing but the keys of older rows.
    const bool apply = http::opt_bool(body, "apply").value_or(false);
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      const std::int64_t user = auth::authenticate(app, c, req).id;
      // Admin on the checked collection is required even for a preview, since the same call can
      // remove games.
      require_role(c, user, id, Role::Admin);
      std::optional<std::int64_t> other;
      if (against_other) {
        // otherId must be a string that parses as an id; a number, a bad string or a missing field
        // all end in a 400.
        other = body.contains("otherId") && body["otherId"].is_string() ? parse_id(body["otherId"].get<std::string>()) : std::nullopt;
        if (!other) http::fail(400, "bad_request", "'otherId' must name the collection to compare with.");
        if (*other == id) http::fail(400, "same_collection", "Choose another collection to compare with.");
        // The other collection is only read, so Reader is enough.
        require_role(c, user, *other, Role::Reader);
      }
      // Two checks of one collection at once would each remove what the other keeps.
      c.exec("SELECT 1 FROM collections WHERE id = $1 FOR UPDATE", {std::to_string(id)});
      const std::vector<DuplicateCandidate> ours = candidates(c, id, true);
      // When the mode compares within one collection, theirs stays empty and the finder ignores
      // it.
      const std::vector<DuplicateCandidate> theirs = other ? candidates(c, *other, false) : std::vector<DuplicateCandidate>{};
      const std::vector<DuplicatePair> pairs = find(ours, theirs);
      if (apply) {
        std::vector<std::int64_t> removed;
        for (const DuplicatePair& p : pairs) removed.push_back(p.remove->id);
        // Removal sets deleted_at, and candidates filters on deleted_at IS NULL, so removed games
        // drop out of later checks.
        if (!removed.empty()) c.exec("UPDATE games SET deleted_at = now() WHERE id = ANY($1::bigint[])", {id_array(removed)});
        return http::Json{{"removed", removed.size()}, {"refreshing", false}};
      }
      http::Json shown = http::Json::array();
      // At most PreviewPairs pairs are listed, while "duplicates" still gives the full count.
      for (std::size_t i = 0; i < pairs.size() && i < PreviewPairs; ++i) shown.push_back({{"keep", side_json(*pairs[i].keep)}, {"remove", side_json(*pairs[i].remove)}});
      return http::Json{{preview_field, shown}, {"duplicates", pairs.size()}};
    }));
  }, http::Work::Heavy);
}

}  // namespace

void add_duplicates_route(app::App& app) {
  // All three routes share add_check. Only dedupe-against reads otherId and passes a second
  // collection's games.
  add_check(app, "check-duplicates", "pairs", false, [](const auto& ours, const auto&) { return duplicates_within(ours); });
  add_check(app, "dedupe-cross-source", "sample", false, [](const auto& ours, const auto&) { return duplicates_across_sources(ours); });
  add_check(app, "dedupe-against", "sample", true, [](const auto& ours, const auto& theirs) { return duplicates_against(ours, theirs); });
}

}  // namespace qm::collections
