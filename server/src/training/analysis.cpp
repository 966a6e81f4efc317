/*
 * Records one analysis training result for a user's work on a game, and raises that day's analysis
 * count, in a single SQL statement. Only a game in a collection without a history year, whose uses
 * include my_games, qualifies; the user's own uses apply when they are non-empty, and any other
 * game records nothing. The local day is taken in the user's zone from user_zone.
 */
#include "training/analysis.hpp"

#include "training/zone.hpp"

namespace qm::training {

void note_analysis(db::Connection& c, const http::Request& req, std::int64_t user, std::int64_t game) {
  const std::string zone = user_zone(c, req, user);
  // The day count only grows when the training_results insert returns a row. A conflicting result
  // returns nothing, so the count rises by exactly one per new result.
  c.exec(R"(WITH own AS (
  SELECT g.id FROM games g JOIN collections c ON c.id = g.collection_id
    LEFT JOIN collection_user_settings s ON s.collection_id = c.id AND s.user_id = $1
   WHERE g.id = $2 AND c.history_year IS NULL AND coalesce(nullif(s.my_uses, '{}'), c.uses) @> ARRAY['my_games']),
ins AS (
  INSERT INTO training_results (user_id, result_id, game_id, kind, category, at, local_day)
  SELECT $1, gen_random_uuid(), own.id, 'analysis', 'analysis', now(), (now() AT TIME ZONE $3)::date FROM own
  ON CONFLICT DO NOTHING
  RETURNING local_day)
INSERT INTO training_day_counts AS d (user_id, local_day, category, count, successes, failures)
SELECT $1, local_day, 'analysis', 1, 0, 0 FROM ins
ON CONFLICT (user_id, local_day, category, recorded_here) DO UPDATE SET count = d.count + 1)",
         {std::to_string(user), std::to_string(game), zone});
}

}  // namespace qm::training
