#pragma once
// Which player record a name of the index stands for: the one with its FIDE id, else the one with
// an alias the rule makes one with it, else the only record whose name the rule makes one with it.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/pg.hpp"
#include "players/player_rows.hpp"

namespace qm::players {

struct RecordLink {
  std::int64_t id = 0;
  std::optional<std::string> title, federation;
  std::optional<int> standardElo;
};

class RecordLinks {
 public:
  // `names`: a record's name and aliases, the name first.
  void add(const RecordLink& link, std::optional<std::uint32_t> fide_id, const std::vector<std::string>& names);
  const RecordLink* link_of(const PlayerRow& row) const;

 private:
  std::vector<RecordLink> links_;
  std::unordered_map<std::uint32_t, std::size_t> by_fide_;
  std::unordered_map<std::string, std::size_t> by_alias_;
  std::unordered_map<std::string, std::vector<std::size_t>> by_name_;
};

RecordLinks load_links(db::Connection& c);

}  // namespace qm::players
