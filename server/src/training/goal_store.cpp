/*
 * Reads and normalises the training goals kept under "trainingGoals" in a user's preferences JSON.
 * read_goals loads the stored preferences, lets settle_read_goals write back any goals that
 * normalising changes, and returns the normalised goals. normalize_stored_goals works on
 * preferences about to be stored: it normalises them in place and logs the change in
 * training_goal_changes when they differ from what was stored. When the key is absent, goals_of
 * hands normalize_goals a null Json.
 */
#include "training/goal_store.hpp"

#include "auth/crypto.hpp"
#include "training/goals.hpp"

namespace qm::training {

namespace {


http::Json goals_of(const http::Json& preferences) {
  auto it = preferences.find("trainingGoals");
  return it == preferences.end() ? http::Json() : *it;
}

http::Json stored_preferences(db::Connection& c, std::int64_t user) {
  return http::Json::parse(c.exec("SELECT preferences::text FROM users WHERE id = $1", {std::to_string(user)}).text(0, 0));
}

}  // namespace

http::Json read_goals(db::Connection& c, std::int64_t user) {
  http::Json preferences = stored_preferences(c, user);
  settle_read_goals(c, user, preferences);
  return normalize_goals(goals_of(preferences), auth::random_uuid);
}

void normalize_stored_goals(db::Connection& c, std::int64_t user, http::Json& preferences, std::int64_t author, const std::string& source) {
  // `before` comes through read_goals, which may itself settle and write back the stored goals, so
  // the comparison is between two normalised forms; an unchanged save logs nothing.
  const http::Json before = read_goals(c, user);
  const http::Json after = normalize_goals(goals_of(preferences), auth::random_uuid);
  // Preferences without goals stay without: they read as the defaults.
  if (preferences.contains("trainingGoals")) preferences["trainingGoals"] = after;
  if (before == after) return;
  c.exec("INSERT INTO training_goal_changes (user_id, changed_by, source, before, after) VALUES ($1, $2, $3, $4::jsonb, $5::jsonb)",
         {std::to_string(user), std::to_string(author), source, before.dump(), after.dump()});
}

void settle_read_goals(db::Connection& c, std::int64_t user, http::Json& preferences) {
  const http::Json stored = goals_of(preferences);
  // Without stored goals nothing is written back.
  if (stored.is_null()) return;
  const http::Json settled = normalize_goals(stored, auth::random_uuid);
  // Goals that are already normalised cause no write, so only the first read of an old record
  // writes it back, and the ids normalising created stay fixed from then on.
  if (settled == stored) return;
  preferences["trainingGoals"] = settled;
  c.exec("UPDATE users SET preferences = jsonb_set(preferences, '{trainingGoals}', $2::jsonb) WHERE id = $1",
         {std::to_string(user), settled.dump()});
}

}  // namespace qm::training
