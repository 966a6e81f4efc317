/*
 * Decides which time zone a user's days are counted in and turns an instant into that zone's
 * calendar day and week start, both by PostgreSQL's zone rules. user_zone prefers a valid
 * X-Time-Zone header and stores it on the user, and known_zone checks names against a list read
 * from pg_timezone_names.
 */
#include "training/zone.hpp"

#include <mutex>
#include <set>

namespace qm::training {

namespace {
// Longer names are refused before the zone list is consulted.
constexpr std::size_t MaxZoneName = 64;
}

bool known_zone(db::Connection& c, const std::string& name) {
  // The zone list is read from PostgreSQL once: it holds the rules the days are counted by.
  static std::mutex mutex;
  // Shared by all threads for the life of the process; the mutex covers both the load and every
  // lookup. Were the query to return no names, the set would stay empty and be read again on the
  // next call.
  static std::set<std::string> zones;
  std::lock_guard lock(mutex);
  if (zones.empty()) {
    auto r = c.exec("SELECT name FROM pg_timezone_names");
    for (int i = 0; i < r.rows(); ++i) zones.insert(r.text(i, 0));
  }
  return zones.contains(name);
}

LocalDays days_at(db::Connection& c, std::int64_t at_ms, const std::string& zone) {
  // date_trunc('week') starts weeks on Monday, which gives the `monday` field.
  auto r = c.exec(R"(WITH t AS (SELECT ('epoch'::timestamptz + $1::bigint * interval '1 millisecond') AT TIME ZONE $2 AS local)
SELECT local::date::text, date_trunc('week', local)::date::text FROM t)",
                  {std::to_string(at_ms), zone});
  return {r.text(0, 0), r.text(0, 1)};
}

std::string user_zone(db::Connection& c, const http::Request& req, std::int64_t user) {
  auto sent = req.header("x-time-zone");
  // Only a known name is stored or used; an unknown, empty or overlong header falls back to the
  // stored zone.
  if (sent && sent->size() <= MaxZoneName && known_zone(c, *sent)) {
    // IS DISTINCT FROM skips the write when the zone is unchanged, so the usual request updates no
    // row.
    c.exec("UPDATE users SET time_zone = $2 WHERE id = $1 AND time_zone IS DISTINCT FROM $2", {std::to_string(user), *sent});
    return *sent;
  }
  auto stored = c.exec("SELECT time_zone FROM users WHERE id = $1", {std::to_string(user)}).opt_text(0, 0);
  // A null time_zone column also gives UTC.
  return stored ? *stored : "UTC";
}

}  // namespace qm::training
