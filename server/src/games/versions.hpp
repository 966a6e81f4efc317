#pragma once
// Earlier versions of a game, kept as copies in the editing user's History collection of the
// year: one before the first change of each day, one before moves are removed, one before a
// version is restored. A copy is itself never copied.
#include <cstdint>

#include "app/app.hpp"
#include "games/game_store.hpp"

namespace qm::games {

enum class VersionKind { Daily, BeforeDelete, BeforeRestore };

// Whether the game is a History copy, which takes no copies and refuses header edits, sharing and deletion.
bool is_history_copy(db::Connection& c, std::int64_t game_id);
// 403 for a History copy.
void refuse_history_copy(db::Connection& c, std::int64_t game_id);

// Stores `before`, the game's state before an edit by `user`, when the edit calls for a version:
// moves were removed, or it is the user's first change of the game today.
void keep_version(db::Connection& c, std::int64_t game_id, std::int64_t user, const StoredGame& before, bool removes_moves);

// GET /games/{id}/history and POST /games/{id}/history/{versionId}/restore.
void add_version_routes(app::App& app);

}  // namespace qm::games
