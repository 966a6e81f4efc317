// Each reader's own self-review of a game.
#include "games/game_access.hpp"
#include "games/routes.hpp"
#include "games/self_review.hpp"
#include "http/fields.hpp"

namespace qm::games {

namespace {

// Reads one user's stored answers as JSON text, and the completion time as a UTC ISO-8601 string
// with milliseconds or NULL.
constexpr const char* ReviewQuery =
    "SELECT answers::text, to_char(completed_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') "
    "FROM game_self_reviews WHERE game_id = $1 AND user_id = $2";

http::Json review_json(const db::Result& r) {
  // A missing row reads as an empty review, so GET works before anything was saved.
  if (!r.rows()) return {{"answers", http::Json::object()}, {"completedAt", nullptr}};
  return {{"answers", http::Json::parse(r.text(0, 0))}, {"completedAt", r.null(0, 1) ? http::Json() : http::Json(r.text(0, 1))}};
}

// Reading the game is enough: the review belongs to the one who writes it.
template <class F>
http::Json as_reader(app::App& app, http::Request& req, F&& work) {
  return with_game_role(app, req, collections::Role::Reader, [&](db::Connection& c, std::int64_t id, std::int64_t user) {
    // The game id and the user id become $1 and $2, both for the work step and for the read-back.
    const std::vector<db::Param> keys{std::to_string(id), std::to_string(user)};
    work(c, keys);
    // Reading back after work lets PUT answer with what is now stored, including values kept from
    // earlier writes.
    return review_json(c.exec(ReviewQuery, keys));
  });
}

}  // namespace

void add_self_review_routes(app::App& app) {
  app.router.add("GET", "/api/games/{id}/self-review", [&app](http::Request& req) {
    return http::Response::json(as_reader(app, req, [](db::Connection&, const std::vector<db::Param>&) {}));
  });

  // Absent members stay as they are; `completed` stamps the first completion and false clears it.
  app.router.add("PUT", "/api/games/{id}/self-review", [&app](http::Request& req) {
    const http::Json body = req.json();
    std::optional<std::string> answers;
    // Answers are validated before the game role is checked, so a malformed body gets its 400
    // first.
    if (body.contains("answers")) answers = clean_answers(body["answers"]).dump();
    const auto completed = http::opt_bool(body, "completed");
    // params is taken by value, so the pushes below extend a copy and keys stays two long for the
    // read-back.
    return http::Response::json(as_reader(app, req, [&](db::Connection& c, std::vector<db::Param> params) {
      params.push_back(answers);
      // A null $4 keeps the stored time. true keeps the first stamp or sets now(). false makes the
      // CASE yield NULL, which clears it.
      params.push_back(completed ? db::Param(*completed ? "true" : "false") : std::nullopt);
      c.exec("INSERT INTO game_self_reviews (game_id, user_id, answers, completed_at) "
             "VALUES ($1, $2, coalesce($3::jsonb, '{}'::jsonb), CASE WHEN $4::boolean THEN now() END) "
             "ON CONFLICT (game_id, user_id) DO UPDATE SET "
             "answers = coalesce($3::jsonb, game_self_reviews.answers), "
             "completed_at = CASE WHEN $4::boolean IS NULL THEN game_self_reviews.completed_at "
             "WHEN $4::boolean THEN coalesce(game_self_reviews.completed_at, now()) END, "
             "updated_at = now()",
             params);
    }));
  });
}

}  // namespace qm::games
