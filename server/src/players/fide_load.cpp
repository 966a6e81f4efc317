/*
 * Downloads FIDE's list with libcurl into memory and writes parsed players to the database. Each
 * batch is sent as one JSON array that PostgreSQL expands with jsonb_to_recordset, first into the
 * players table and then into the monthly ratings.
 */
#include "players/fide_load.hpp"

#include <curl/curl.h>

#include <mutex>

#include "http/message.hpp"

namespace qm::players {

namespace {

std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
  // Returning fewer bytes than offered would make libcurl abort the transfer.
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

http::Json opt(const std::optional<std::string>& v) { return v ? http::Json(*v) : http::Json(); }
http::Json opt(const std::optional<int>& v) { return v ? http::Json(*v) : http::Json(); }

}  // namespace

std::string fetch_fide_list(const std::string& base_url) {
  static std::once_flag init;
  // curl_global_init is not thread-safe, so it runs once for the whole process.
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  std::string base = base_url;
  while (!base.empty() && base.back() == '/') base.pop_back();
  const std::string url = base + "/players_list_xml.zip";
  std::string received;
  long status = 0;
  CURL* curl = curl_easy_init();
  if (!curl) http::fail(502, "fide_unavailable", "The FIDE rating list could not be fetched.");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  // Up to ten minutes for the whole download and ten seconds to connect.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 600L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  // Keeps libcurl from using signals for its timeouts, as a multithreaded program needs.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  // Redirects are followed, but only over http or https.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  const bool done = curl_easy_perform(curl) == CURLE_OK;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  // With no response the status stays 0, so any status other than 200 counts as a failure, as does
  // a failed transfer.
  if (!done || status != 200) http::fail(502, "fide_unavailable", "The FIDE rating list could not be fetched.");
  return received;
}

int store_fide_list(db::Connection& c, const std::vector<FidePlayer>& players, const std::string& month) {
  // In batches: a list holds about a million players.
  constexpr std::size_t Batch = 5000;
  // A million players make 200 batches of two statements each.
  for (std::size_t from = 0; from < players.size(); from += Batch) {
    http::Json rows = http::Json::array();
    for (std::size_t i = from; i < players.size() && i < from + Batch; ++i) {
      const FidePlayer& p = players[i];
      rows.push_back({{"fide_id", p.fideId}, {"name", p.name}, {"title", opt(p.title)}, {"women_title", opt(p.womenTitle)},
                      {"federation", opt(p.federation)}, {"birth_year", opt(p.birthYear)}, {"standard", opt(p.standard)},
                      {"rapid", opt(p.rapid)}, {"blitz", opt(p.blitz)}});
    }
    // Invalid UTF-8 in a name is replaced, where dump() would otherwise throw.
    const std::string json = rows.dump(-1, ' ', false, http::Json::error_handler_t::replace);
    // Missing values are JSON null and become SQL NULL. A player already known by FIDE id is
    // overwritten with this list's values.
    c.exec(
        "INSERT INTO players (fide_id, name, title, women_title, federation, birth_year, standard_elo, rapid_elo, blitz_elo) "
        "SELECT fide_id, name, title, women_title, federation, birth_year, standard, rapid, blitz FROM jsonb_to_recordset($1::jsonb) AS "
        "r (fide_id bigint, name text, title text, women_title text, federation text, birth_year integer, standard integer, rapid integer, blitz integer) "
        "ON CONFLICT (fide_id) DO UPDATE SET name = EXCLUDED.name, title = EXCLUDED.title, women_title = EXCLUDED.women_title, "
        "federation = EXCLUDED.federation, birth_year = EXCLUDED.birth_year, standard_elo = EXCLUDED.standard_elo, "
        "rapid_elo = EXCLUDED.rapid_elo, blitz_elo = EXCLUDED.blitz_elo, updated_at = now()",
        {json});
    // Adds one row for each rating kind the player has, with the standard rating stored as
    // 'classical'. Loading the same month again overwrites its points.
    c.exec(
        "INSERT INTO player_ratings (fide_id, month, kind, elo) "
        "SELECT r.fide_id, $2, k.kind, k.elo FROM jsonb_to_recordset($1::jsonb) AS r (fide_id bigint, standard integer, rapid integer, blitz integer) "
        "CROSS JOIN LATERAL (VALUES ('classical', r.standard), ('rapid', r.rapid), ('blitz', r.blitz)) AS k (kind, elo) WHERE k.elo IS NOT NULL "
        "ON CONFLICT (fide_id, kind, month) DO UPDATE SET elo = EXCLUDED.elo",
        {json, month});
  }
  // Counts the players passed in, not the rows changed.
  return int(players.size());
}

}  // namespace qm::players
