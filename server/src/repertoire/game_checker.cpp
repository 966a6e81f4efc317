/*
 * Compares played games with each of the user's active repertoires, collecting review and
 * deviation tasks and storing them once per call to check(). The constructor loads preferences and
 * repertoires once. `positions_` mirrors `reps_` for walked_steps. `main_` is reused scratch:
 * walked_steps fills it with one game's main line and check_one reads it for every repertoire.
 * `counts` accumulates across calls.
 */
#include "repertoire/game_checker.hpp"

#include "repertoire/time_class.hpp"

namespace qm::repertoire {

namespace {

// At least one player rated the minimum, or with `my_color_only` one playing a colour of the repertoire.
bool rated_enough(const PlayedGame& g, const Repertoire& rep, const TaskPrefs& p) {
  // A minimum of zero or below turns the rating filter off.
  if (p.minElo <= 0) return true;
  const bool white = g.whiteElo && *g.whiteElo >= p.minElo, black = g.blackElo && *g.blackElo >= p.minElo;
  if (!p.myColorOnly) return white || black;
  // With myColorOnly, only the rating of a colour the repertoire covers can qualify.
  return (rep.white && white) || (rep.black && black);
}

http::Json move_payload(const ShownMove& m, const std::string& fen) {
  // The same position key fills both fen and workFen.
  return {{"moveNumber", m.moveNumber}, {"isWhiteMove", m.isWhiteMove}, {"moveSan", m.san}, {"fen", fen}, {"workFen", fen}};
}

}  // namespace

GameChecker::GameChecker(db::Connection& c, std::int64_t user, std::int64_t collection, Purpose purpose)
    : user_(user), prefs_(task_prefs(preferences_of(c, user))), reps_(active_repertoires(c, user, collection)) {
  reviews_ = purpose == Scan || prefs_.reviewImport;
  // Raw pointers into the repertoires held by `reps_`, valid as long as this checker keeps them.
  for (const Repertoire& rep : reps_) positions_.push_back(rep.positions.get());
}

void GameChecker::check(db::Connection& c, const std::vector<PlayedGame>& games) {
  std::vector<ReviewTask> reviews;
  std::vector<DeviationTask> deviations;
  for (const PlayedGame& g : games) {
    ++counts.scanned;
    // Games whose encoding fails to walk are skipped but still counted as scanned.
    if (!walked_steps(g.tree, positions_, main_)) continue;
    for (const Repertoire& rep : reps_) check_one(g, rep, reviews, deviations);
  }
  // One store per call, so a batch's tasks land together on `c`.
  const Stored stored = store_tasks(c, user_, reviews, deviations);
  counts.created += stored.created;
  counts.deviationsCreated += stored.deviationsCreated;
  counts.deviationsBumped += stored.deviationsBumped;
}

void GameChecker::check_one(const PlayedGame& g, const Repertoire& rep, std::vector<ReviewTask>& reviews, std::vector<DeviationTask>& deviations) {
  const Walk w = walk_game(main_, *rep.positions);
  // The time class indexes the preference arrays of allowed review and deviation types.
  const auto type = std::size_t(time_class(g.gameType, g.timeControl, g.event));
  if (reviews_ && w.reaches(prefs_.moveDepth) && prefs_.reviewTypes[type] && rated_enough(g, rep, prefs_)) {
    ++counts.matches;
    // The last move played inside. With no move followed, ply 0 yields nothing, so the match is
    // counted without a task.
    if (const auto last = main_line_move(g, main_, w.followedPlies))
      reviews.push_back({rep.id, g.id, move_payload(*last, last->fenAfter)});
  }
  if (!deviationsOn() || !w.left || !prefs_.deviationTypes[type]) return;
  // A limit of zero or below means deviations at any move number count.
  if (prefs_.deviationMaxMove > 0 && w.left->at.moveNumber > prefs_.deviationMaxMove) return;
  // Sides come from the user's names only, so deviations concern the user's own games.
  const Side side = user_side(g, "", rep.white, rep.black, prefs_, true);
  if (side == Side::None || (side == Side::White ? !rep.white : !rep.black)) return;
  // Mine when the move that left the repertoire was made by the user's colour.
  const bool mine = w.left->byWhite == (side == Side::White);
  if (mine ? !prefs_.deviationMine : !prefs_.deviationTheirs) return;
  // Passing the deviation fills expectedSan. The payload uses the position before the deviating
  // move.
  const auto shown = main_line_move(g, main_, w.left->ply, &*w.left);
  if (!shown) return;
  ++counts.deviations;
  http::Json payload = move_payload(*shown, shown->fenBefore);
  payload["expectedSan"] = shown->expectedSan;
  payload["repGameId"] = std::to_string(w.left->expected->game);
  deviations.push_back({mine, rep.id, g.id, w.left->at.hash, shown->uci, std::move(payload)});
}

}  // namespace qm::repertoire
