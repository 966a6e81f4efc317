#pragma once
// One node operation as one transaction: check the caller may edit, lock and decode the tree,
// apply the core operation, and store the tree only when it succeeded.
#include <cstdint>
#include <functional>

#include "app/app.hpp"
#include "game/node_ops.hpp"
#include "games/game_store.hpp"

namespace qm::games {

struct EditContext {
  db::Connection& c;
  std::int64_t userId;
  NextId nextId;
};

using Edit = std::function<OpResult<http::Json>(StoredGame&, EditContext&)>;

// The answer is the edit's JSON; an OpError becomes its status and code (with `nodeId` when it names one).
http::Response edit_game(app::App& app, http::Request& req, const Edit& edit);

// Turns a core result into the edit's answer.
template <class T, class F>
OpResult<http::Json> answer(OpResult<T>&& result, F&& to_json) {
  if (auto* e = std::get_if<OpError>(&result)) return *e;
  return to_json(std::get<T>(result));
}

}  // namespace qm::games
