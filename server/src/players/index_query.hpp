#pragma once
// The players list as asked: searched, filtered, sorted and cut to a page.
#include <string>
#include <vector>

#include "http/message.hpp"
#include "players/player_rows.hpp"
#include "players/record_links.hpp"

namespace qm::players {

struct IndexAsk {
  std::string q, sort = "elo", filter = "all";
  bool ascending = false;
  int minGames = 0, limit = 100, offset = 0;
  bool showEngines = false, showNoFide = false;
};

// 400 for an unknown sort, direction or filter, or a bad number.
IndexAsk index_ask(const http::Request& req);

// The rows that pass, in the asked order; the page is the caller's to cut.
std::vector<const PlayerRow*> index_rows(const std::vector<PlayerRow>& rows, const IndexAsk& ask, const RecordLinks& links);

// A row's id: stable while its rule key is, and safe as a JSON number.
std::string row_id(const PlayerRow& row);

http::Json row_json(const PlayerRow& row, const RecordLink* link);

}  // namespace qm::players
