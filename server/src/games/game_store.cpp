/*
 * load reads a game row's tree bytes and game type and decodes the tree through decoded_tree.
 * read_game and lock_game differ only in adding FOR UPDATE. save_game writes through store_game,
 * then passes the stored tree bytes and the game to remember_tree.
 */
#include "games/game_store.hpp"

#include <stdexcept>

#include "collections/game_rows.hpp"
#include "games/tree_cache.hpp"
#include "http/message.hpp"

namespace qm::games {

namespace {

StoredGame load(db::Connection& c, std::int64_t game_id, const char* lock) {
  auto r = c.exec(std::string("SELECT tree, game_type FROM games WHERE id = $1") + lock, {std::to_string(game_id)});
  // A missing row is a 404, while a tree that will not decode is a runtime_error instead.
  if (!r.rows()) http::fail(404, "not_found", "The game does not exist.");
  auto game = decoded_tree(game_id, r.bytes(0, 0));
  if (!game) throw std::runtime_error("game " + std::to_string(game_id) + " has a damaged tree");
  return {std::move(*game), r.opt_text(0, 1)};
}

}  // namespace

StoredGame read_game(db::Connection& c, std::int64_t game_id) { return load(c, game_id, ""); }

StoredGame lock_game(db::Connection& c, std::int64_t game_id) { return load(c, game_id, " FOR UPDATE"); }

void save_game(db::Connection& c, std::int64_t game_id, const StoredGame& stored) {
  std::string tree = collections::store_game(c, game_id, stored.game, stored.gameType);
  // Called after the write, with the bytes that store_game produced.
  remember_tree(game_id, std::move(tree), stored.game);
}

}  // namespace qm::games
