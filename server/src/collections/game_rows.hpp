#pragma once
// Game rows: creating them, changing their headers (columns and tree alike), copying and moving them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "collections/game_header.hpp"
#include "db/pg.hpp"
#include "http/message.hpp"

namespace qm::collections {

// The header's other tags as games.other_tags holds them: a JSON array of [name, value] pairs.
std::string other_tags_json(const GameHeader& h);

// A new game without moves; its tree is the encoding of the empty game.
std::int64_t insert_game(db::Connection& c, std::int64_t collection_id, const GameFields& fields);
// A game with its moves: header, tree and what is derived from it.
std::int64_t insert_whole_game(db::Connection& c, std::int64_t collection_id, const Game& game, const std::optional<std::string>& game_type);

// Applies `change` to each listed game's header and stores it; the tree carries the header too.
void update_headers(db::Connection& c, const std::vector<std::int64_t>& game_ids, const std::function<void(GameFields&)>& change);

GameFields load_fields(db::Connection& c, std::int64_t game_id);

// Writes a game's header columns and tree (which carries the header too); returns the tree's bytes.
std::string store_game(db::Connection& c, std::int64_t game_id, const Game& game, const std::optional<std::string>& game_type);

// A list of game ids (digit strings or numbers) of `min` to `max` entries; 400 naming `field` otherwise.
std::vector<std::int64_t> parse_id_list(const http::Json& ids, const std::string& field, std::size_t min, std::size_t max);
// `gameIds` of a bulk request: a non-empty list of ids (digit strings or numbers); 400 otherwise.
std::vector<std::int64_t> parse_game_ids(const http::Json& body);
// The ids as a bigint[] parameter.
std::string id_array(const std::vector<std::int64_t>& ids);

// Copies games into `target` as live games; `where` selects rows of `games g` with the given params. Returns how many.
int copy_games(db::Connection& c, std::int64_t target, const std::string& where, const std::vector<db::Param>& params);
// Copies one game into `target`; returns the copy's id.
std::int64_t copy_game(db::Connection& c, std::int64_t game_id, std::int64_t target);

}  // namespace qm::collections
