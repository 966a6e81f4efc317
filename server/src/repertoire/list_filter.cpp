/*
 * Answers the "Match repertoire" filter by running games_reaching inside the position index's read
 * callback. Up to eight answers are cached, most recently used first. An answer is keyed by the
 * collection, the index's seq, the repertoire object's address and the depth.
 */
#include "repertoire/list_filter.hpp"

#include <list>
#include <mutex>

#include "positions/position_index.hpp"
#include "repertoire/index_match.hpp"
#include "repertoire/repertoires.hpp"
#include "repertoire/task_prefs.hpp"

namespace qm::repertoire {

namespace {

struct Answer {
  std::int64_t collection, seq;
  const RepertoirePositions* rep;  // the cached repertoire object stands for its version
  // Keeps the repertoire object alive so its address cannot be reused by another one while this
  // entry exists.
  std::shared_ptr<const RepertoirePositions> keep;
  int depth;
  std::shared_ptr<const std::vector<std::int64_t>> ids;
};

std::mutex answers_mutex;
std::list<Answer> answers;  // newest first
constexpr std::size_t KeptAnswers = 8;

}  // namespace

std::vector<std::int64_t> games_matching(app::App& app, db::Connection& c, std::int64_t user, std::int64_t collection, std::int64_t repertoire,
                                         std::optional<int> depth) {
  const Repertoire rep = repertoire_for(c, user, repertoire);
  // Without an explicit depth, the user's moveDepth preference applies.
  const int moves = depth.value_or(task_prefs(preferences_of(c, user)).moveDepth);
  std::shared_ptr<const std::vector<std::int64_t>> found;
  app.positions->read(c, {collection}, [&](const std::vector<const positions::CollectionIndex*>& indexes) {
    const positions::CollectionIndex& index = *indexes.front();
    {
      std::lock_guard lock(answers_mutex);
      for (auto it = answers.begin(); it != answers.end(); ++it)
        if (it->collection == collection && it->seq == index.seq && it->rep == rep.positions.get() && it->depth == moves) {
          found = it->ids;
          // Moves the hit to the front, so the least recently used answer is the one dropped.
          answers.splice(answers.begin(), answers, it);
          return;
        }
    }
    // Computed outside the lock, so two identical requests may both compute and both insert.
    found = std::make_shared<const std::vector<std::int64_t>>(games_reaching(index, *rep.positions, moves));
    std::lock_guard lock(answers_mutex);
    answers.push_front({collection, index.seq, rep.positions.get(), rep.positions, moves, found});
    // Beyond eight entries, the oldest at the back is dropped.
    if (answers.size() > KeptAnswers) answers.pop_back();
  });
  return *found;
}

}  // namespace qm::repertoire
