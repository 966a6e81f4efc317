#pragma once
// Games checked against the user's active repertoires, making the tasks the preferences ask for:
// the one check behind the scan and the import's repertoire check.
#include <cstdint>
#include <vector>

#include "db/pg.hpp"
#include "repertoire/played_game.hpp"
#include "repertoire/repertoires.hpp"
#include "repertoire/task_store.hpp"

namespace qm::repertoire {

struct CheckCounts {
  std::int64_t scanned = 0, matches = 0, created = 0, deviations = 0, deviationsCreated = 0, deviationsBumped = 0;
};

class GameChecker {
 public:
  // An import makes review tasks only when the user wants them on import; a scan always does.
  enum Purpose { Scan, Import };
  // The games' own collection is never a repertoire they are compared with.
  GameChecker(db::Connection& c, std::int64_t user, std::int64_t collection, Purpose purpose);
  // Checks the games and stores their tasks on `c`.
  void check(db::Connection& c, const std::vector<PlayedGame>& games);

  const TaskPrefs& prefs() const { return prefs_; }
  std::size_t repertoires() const { return reps_.size(); }
  bool deviationsOn() const { return prefs_.deviationMine || prefs_.deviationTheirs; }
  bool deviationsNoNames() const { return deviationsOn() && prefs_.names.empty(); }
  CheckCounts counts;

 private:
  void check_one(const PlayedGame& g, const Repertoire& rep, std::vector<ReviewTask>& reviews, std::vector<DeviationTask>& deviations);
  std::int64_t user_;
  bool reviews_;
  TaskPrefs prefs_;
  std::vector<Repertoire> reps_;
  std::vector<const RepertoirePositions*> positions_;
  std::vector<PositionStep> main_;
};

}  // namespace qm::repertoire
