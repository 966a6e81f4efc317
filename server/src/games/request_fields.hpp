#pragma once
// Fields of node-operation bodies: node ids and moves given as squares.
#include <optional>

#include "game/node_ops.hpp"
#include "http/message.hpp"

namespace qm::games {

// An id field: absent or null → none; digits as text or a positive whole number → the id; anything else → 400.
std::optional<NodeId> opt_id(const http::Json& body, const char* name);

// `from`, `to` (squares a1..h8) and `promotion` (one of q, r, b, n in either case; absent or null for none).
SquareMove square_move(const http::Json& body);

// The PGN text of a body; 400 when missing or blank.
std::string pgn_text(const http::Json& body);

}  // namespace qm::games
