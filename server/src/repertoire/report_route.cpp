// One repertoire against one collection of games: where each game left it, and who left.
#include <algorithm>
#include <map>
#include <tuple>

#include "auth/session.hpp"
#include "collections/access.hpp"
#include "http/body_file.hpp"
#include "http/fields.hpp"
#include "imports/jobs.hpp"
#include "players/name_rule.hpp"
#include "repertoire/played_game.hpp"
#include "repertoire/repertoires.hpp"
#include "repertoire/routes.hpp"
#include "repertoire/task_store.hpp"

namespace qm::repertoire {

namespace {

// Rows per query. The games are paged by id, so memory holds one batch at a time.
constexpr int Batch = 1000;
// The summary lists at most this many of the most frequent deviations.
constexpr std::size_t TopDeviations = 20;

// One deviation's count, with the played and expected SAN taken from the first game that counted
// it.
struct Tally {
  int count = 0;
  std::string played;
  std::vector<std::string> expected;
};

// The games' rows go to the answer's file as they come, the summary after them: however many
// games there are, memory holds one batch.
void report(db::Connection& c, std::int64_t user, const http::Json& body, http::BodyFile& out) {
  // repertoire_for checks read access and that the collection is a repertoire; the reviewed
  // collection gets its own read check next.
  const Repertoire rep = repertoire_for(c, user, body_id(body, "repertoireId"));
  const std::int64_t games = body_id(body, "reviewCollectionId");
  collections::require_role(c, user, games, collections::Role::Reader);
  // Folded in the same way as stored names, so a user_side comparison is not thrown off by case or
  // spacing.
  const std::string player = players::fold_name_text(http::opt_string(body, "playerName", 200).value_or(""));
  const TaskPrefs prefs = task_prefs(preferences_of(c, user));

  // analyzed counts every row read, total the games that start inside, full those with no shown
  // deviation, and plies the followed plies summed over total.
  std::int64_t analyzed = 0, total = 0, full = 0, user_left = 0, plies = 0;
  bool first_row = true;
  // The JSON object and its games array are opened by hand, and each row is written as soon as it
  // is built.
  out.write("{\"games\":[");
  // By who left, position and move: the same deviation however the games got there.
  std::map<std::tuple<bool, std::uint64_t, std::uint8_t>, Tally> tallies;
  // Reused for every game so its storage is not reallocated per game.
  std::vector<PositionStep> main;
  const auto text = [](const std::optional<std::string>& v) { return v ? http::Json(*v) : http::Json(); };
  // Keyset paging: each query asks for ids above the last one seen. With 2500 games the batches
  // are 1000, 1000 and 500, and the short batch ends the loop.
  for (std::int64_t after = 0;;) {
    const auto r = c.exec(std::string("SELECT ") + PlayedColumns +
                              " FROM games WHERE collection_id = $1 AND deleted_at IS NULL AND id > $2 AND " + NotWorkingCopy + " ORDER BY id LIMIT " +
                              std::to_string(Batch),
                          {std::to_string(games), std::to_string(after)});
    for (int i = 0; i < r.rows(); ++i) {
      const PlayedGame g = played_game(r, i);
      after = g.id;
      ++analyzed;
      const Side side = user_side(g, player, rep.white, rep.black, prefs, false);
      // Skipped games still count in analyzed. A side the repertoire does not cover is skipped as
      // well.
      if (side == Side::None || (side == Side::White ? !rep.white : !rep.black)) continue;
      if (!walked_steps(g.tree, {rep.positions.get()}, main)) continue;
      const Walk w = walk_game(main, *rep.positions);
      // Games that start outside the repertoire are not in the summary's totals.
      if (!w.startsInside) continue;
      ++total;
      plies += w.followedPlies;
      http::Json row = {{"gameId", std::to_string(g.id)}, {"white", text(g.white)}, {"black", text(g.black)}, {"result", text(g.result)},
                        {"followedPlies", w.followedPlies}, {"whoLeft", "none"}, {"playedSan", nullptr},
                        {"expectedSan", http::Json::array()}, {"deviationPly", nullptr}};
      // A game counts as followed fully when there is no deviation, or when main_line_move gives
      // nothing for it.
      const auto shown = w.left ? main_line_move(g, main, w.left->ply, &*w.left) : std::nullopt;
      if (!shown) {
        ++full;
      } else {
        // The deviation is the user's when the side that left is the user's colour.
        const bool mine = w.left->byWhite == (side == Side::White);
        user_left += mine;
        row["whoLeft"] = mine ? "user" : "opponent";
        row["playedSan"] = shown->san;
        row["expectedSan"] = shown->expectedSan;
        row["deviationPly"] = w.left->ply;
        // Games that reach the same position and play the same move share one tally, whatever
        // order of moves got them there.
        Tally& t = tallies[{mine, w.left->at.hash, w.left->at.move}];
        // count is 0 only on the first visit, so the SAN texts come from the first game and are
        // not overwritten.
        if (!t.count++) t.played = shown->san, t.expected = shown->expectedSan;
      }
      // A comma goes before every row except the first.
      out.write(first_row ? "" : ",");
      // The replace handler turns invalid UTF-8 in names or results into replacement characters
      // instead of throwing mid-stream.
      out.write(row.dump(-1, ' ', false, http::Json::error_handler_t::replace));
      first_row = false;
    }
    // When the last batch is exactly full, one more query runs and returns no rows.
    if (r.rows() < Batch) break;
  }

  std::vector<std::pair<bool, const Tally*>> top;
  for (const auto& [key, t] : tallies) top.push_back({std::get<0>(key), &t});
  // Sorts by count, highest first. Being stable, equal counts keep the map's key order: opponent
  // deviations (false) come before the user's, then by hash and move.
  std::stable_sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.second->count > b.second->count; });
  if (top.size() > TopDeviations) top.resize(TopDeviations);
  http::Json deviations = http::Json::array();
  for (const auto& [mine, t] : top)
    deviations.push_back({{"count", t->count}, {"whoLeft", mine ? "user" : "opponent"}, {"played", t->played}, {"expected", t->expected}});
  const http::Json head = {
      {"analyzed", analyzed},
      {"summary",
       {{"totalGames", total}, {"followedFully", full}, {"userDeviated", user_left}, {"avgFollowedPlies", total ? double(plies) / double(total) : 0.0}}},
      {"topDeviations", std::move(deviations)}};
  const std::string rest = head.dump(-1, ' ', false, http::Json::error_handler_t::replace);
  out.write("],");
  // Dropping the head's leading brace continues the object opened before the games, so the file
  // reads {"games":[...],"analyzed":...}.
  out.write(std::string_view(rest).substr(1));
}

}  // namespace

void add_report_route(app::App& app) {
  // Marked as heavy work. The answer is written to a file in the imports folder rather than held
  // in memory.
  app.router.add("POST", "/api/coverage/repertoire-review", [&app](http::Request& req) {
    const http::Json body = req.json();
    http::Response r;
    http::BodyFile out(app.imports->folder(), ".json");
    // Authentication and the whole report run inside one transaction, so every batch reads from
    // the same transaction.
    app.db.transaction([&](db::Connection& c) { report(c, auth::authenticate(app, c, req).id, body, out); });
    // The file becomes the response body only after the transaction has returned.
    out.into(r);
    return r;
  }, http::Work::Heavy);
}

}  // namespace qm::repertoire
