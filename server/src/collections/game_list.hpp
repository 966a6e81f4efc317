#pragma once
// One page of a collection's games.
#include <cstdint>
#include <string>

#include "collections/game_list_query.hpp"
#include "db/pg.hpp"
#include "http/message.hpp"

namespace qm::collections {

// The columns of a listed game, and its JSON row from a result selected with them.
extern const char* const GameRowColumns;
http::Json game_row_json(const db::Result& r, int i);

// {games, total, page, limit, pages, linkedModelId}; the page is clamped to the last one.
http::Json list_games(db::Connection& c, std::int64_t collection_id, const GameListQuery& q);

// ORDER BY of the collection's stored order (the date, newest first, when none is stored): its
// list unless sorted otherwise, its export, its tree.
std::string stored_order_by(db::Connection& c, std::int64_t collection_id);

}  // namespace qm::collections
