#pragma once
// Move nodes as the client reads them: ids as decimal strings, annotations in their JSON shapes.
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "game/game.hpp"
#include "http/message.hpp"

namespace qm::games {

// Move tag id → {id, name, color}; tags no longer in the table are left out of the nodes.
using TagRecords = std::unordered_map<std::int64_t, http::Json>;

http::Json opt_json(const std::optional<int>& v);
http::Json opt_json(const std::optional<std::string>& v);

http::Json cb_annotations_json(const std::optional<CbAnnotations>& cb);
http::Json board_annotations_json(const std::optional<BoardAnnotations>& board);

http::Json node_json(const MoveNode& node, const TagRecords& tags);
http::Json nodes_json(const Game& game, const TagRecords& tags);

}  // namespace qm::games
