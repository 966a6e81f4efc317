/*
 * Maps player rows to records. add files each record under its FIDE id, its name's rule key and
 * its aliases' rule keys, and link_of tries those three in that order. load_links fills it from
 * the players and player_aliases tables.
 */
#include "players/record_links.hpp"

#include "http/message.hpp"
#include "players/name_rule.hpp"

namespace qm::players {

namespace {

std::string rule_key(const std::string& name) {
  const NameKey k = name_key(name);
  return k.surname + "," + k.given;
}

}  // namespace

void RecordLinks::add(const RecordLink& link, std::optional<std::uint32_t> fide_id, const std::vector<std::string>& names) {
  const std::size_t at = links_.size();
  links_.push_back(link);
  // A repeated FIDE id points to the later record, while emplace keeps the first record for a
  // repeated alias.
  if (fide_id) by_fide_[*fide_id] = at;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Names keep every record so that link_of can refuse a name two records share.
    if (i == 0) by_name_[rule_key(names[i])].push_back(at);
    else by_alias_.emplace(rule_key(names[i]), at);
  }
}

// The pointer points into links_ and lasts only until the next add.
const RecordLink* RecordLinks::link_of(const PlayerRow& row) const {
  if (row.fideId)
    if (const auto it = by_fide_.find(row.fideId); it != by_fide_.end()) return &links_[it->second];
  if (const auto it = by_alias_.find(row.key); it != by_alias_.end()) return &links_[it->second];
  if (const auto it = by_name_.find(row.key); it != by_name_.end() && it->second.size() == 1) return &links_[it->second.front()];
  return nullptr;
}

RecordLinks load_links(db::Connection& c) {
  RecordLinks links;
  const auto r = c.exec(
      "SELECT p.id, p.title, p.federation, p.standard_elo, p.fide_id, "
      "jsonb_build_array(p.name) || coalesce((SELECT jsonb_agg(alias) FROM player_aliases a WHERE a.player_id = p.id), '[]')::jsonb "
      "FROM players p");
  for (int i = 0; i < r.rows(); ++i) {
    RecordLink link{r.int64(i, 0), r.opt_text(i, 1), r.opt_text(i, 2), r.null(i, 3) ? std::nullopt : std::optional(int(r.int64(i, 3)))};
    const std::optional<std::uint32_t> fide = r.null(i, 4) ? std::nullopt : std::optional(std::uint32_t(r.int64(i, 4)));
    links.add(link, fide, http::Json::parse(r.text(i, 5)).get<std::vector<std::string>>());
  }
  return links;
}

}  // namespace qm::players
