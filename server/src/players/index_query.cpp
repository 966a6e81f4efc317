/*
 * Serves the player index listing. index_ask validates the query string into an IndexAsk, and
 * index_rows filters and sorts the in-memory player rows by it. row_id and row_json turn each row
 * into the JSON the client sees, with FIDE details taken only from a linked record.
 */
#include "players/index_query.hpp"

#include <algorithm>

#include "http/query_fields.hpp"
#include "players/name_search.hpp"
#include "positions/game_facts.hpp"

namespace qm::players {

namespace {

double score(const PlayerRow& r) {
  const int n = r.wins + r.draws + r.losses;
  // Wins plus half the draws, over games: 3 wins, 2 draws and 5 losses give 0.4. Rows without
  // games get -1, below every real score.
  return n ? (r.wins + r.draws / 2.0) / n : -1;
}

template <class Key>
void sort_by(std::vector<const PlayerRow*>& rows, bool ascending, Key key) {
  std::stable_sort(rows.begin(), rows.end(), [&](const PlayerRow* a, const PlayerRow* b) {
    const auto x = key(*a), y = key(*b);
    if (x != y) return ascending ? x < y : x > y;
    // Ties go by name ascending whatever the direction, and stable sorting keeps equal names in
    // input order.
    return a->name < b->name;
  });
}


}  // namespace

IndexAsk index_ask(const http::Request& req) {
  IndexAsk a;
  const auto text = [&](const char* name) { return http::query_text(req.query, name); };
  // Search text is cut to its first 200 bytes.
  a.q = text("q").value_or("").substr(0, 200);
  a.sort = text("sort").value_or("elo");
  static const char* Sorts[] = {"name", "games", "score", "elo", "last", "fide"};
  if (std::none_of(std::begin(Sorts), std::end(Sorts), [&](const char* s) { return a.sort == s; }))
    http::fail(400, "bad_request", "Unknown sort: " + a.sort + ".");
  const auto dir = text("dir");
  if (dir && dir != "asc" && dir != "desc") http::fail(400, "bad_request", "'dir' is asc or desc.");
  // Without 'dir', only the name sort runs ascending; the others start from the largest.
  a.ascending = dir ? dir == "asc" : a.sort == "name";
  a.filter = text("filter").value_or("all");
  if (a.filter != "all" && a.filter != "nofide" && a.filter != "unlinked" && a.filter != "linked")
    http::fail(400, "bad_request", "'filter' is all, nofide, unlinked or linked.");
  if (const auto v = text("minGames")) a.minGames = http::whole_number(*v, "minGames", 0, 1000000000);
  if (const auto v = text("limit")) a.limit = http::whole_number(*v, "limit", 1, 1000);
  if (const auto v = text("offset")) a.offset = http::whole_number(*v, "offset", 0, 1000000000);
  // Only the exact text "true" turns these on.
  a.showEngines = text("showEngines") == "true";
  a.showNoFide = text("showNoFide") == "true";
  return a;
}

std::vector<const PlayerRow*> index_rows(const std::vector<PlayerRow>& rows, const IndexAsk& a, const RecordLinks& links) {
  std::vector<const PlayerRow*> out;
  for (const PlayerRow& r : rows) {
    if (r.games < a.minGames || (r.engine && !a.showEngines)) continue;
    // Names without a FIDE id are mostly online handles: shown on request, or when asked for.
    if (!r.fideId && !a.showNoFide && a.filter != "nofide") continue;
    if (a.filter == "nofide" && r.fideId) continue;
    // For linked and unlinked, a row stays only when having a record link matches the filter asked
    // for.
    if ((a.filter == "linked" || a.filter == "unlinked") && (links.link_of(r) != nullptr) != (a.filter == "linked")) continue;
    if (!a.q.empty() && !row_matches(r, a.q)) continue;
    out.push_back(&r);
  }
  if (a.sort == "name") sort_by(out, a.ascending, [](const PlayerRow& r) { return r.name; });
  else if (a.sort == "games") sort_by(out, a.ascending, [](const PlayerRow& r) { return r.games; });
  else if (a.sort == "score") sort_by(out, a.ascending, score);
  else if (a.sort == "elo") sort_by(out, a.ascending, [](const PlayerRow& r) { return r.maxElo; });
  else if (a.sort == "last") sort_by(out, a.ascending, [](const PlayerRow& r) { return r.lastDate; });
  else sort_by(out, a.ascending, [](const PlayerRow& r) { return r.fideId; });
  return out;
}

std::string row_id(const PlayerRow& row) {
  // FNV-1a over the row's key gives an id that stays the same for as long as the key does.
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char ch : row.key) h = (h ^ ch) * 1099511628211ull;
  // Keeps the low 53 bits, which a double holds exactly, and sets bit 0 so the id is never zero.
  return std::to_string((h & ((std::uint64_t(1) << 53) - 1)) | 1);
}

http::Json row_json(const PlayerRow& r, const RecordLink* link) {
  const auto opt = [](const auto& v) { return v ? http::Json(*v) : http::Json(); };
  // A date of 0 means unknown and is sent as null.
  const auto date = [](std::uint32_t d) { return d ? http::Json(*positions::date_text(d)) : http::Json(); };
  http::Json spellings = http::Json::array();
  for (const auto& [name, games] : r.spellings) spellings.push_back({{"name", name}, {"games", games}});
  // Ids go out as strings, so 64-bit values reach the client intact. Title, federation and FIDE
  // rating come only from the linked record.
  return {{"id", row_id(r)},
          {"name", r.name},
          {"title", link ? opt(link->title) : http::Json()},
          {"federation", link ? opt(link->federation) : http::Json()},
          {"games", r.games},
          {"wins", r.wins},
          {"draws", r.draws},
          {"losses", r.losses},
          {"fideElo", link ? opt(link->standardElo) : http::Json()},
          {"maxElo", r.maxElo ? http::Json(r.maxElo) : http::Json()},
          {"firstDate", date(r.firstDate)},
          {"lastDate", date(r.lastDate)},
          {"fideId", r.fideId ? http::Json(std::to_string(r.fideId)) : http::Json()},
          {"playerId", link ? http::Json(std::to_string(link->id)) : http::Json()},
          {"engine", r.engine},
          {"spellings", std::move(spellings)}};
}

}  // namespace qm::players
