/*
 * Turns an import's parsed game headers into the fields facts are made from, and files each game
 * into the index writer as soon as the import stores it.
 */
#include "positions/imported_index.hpp"

namespace qm::positions {

ImportedGame imported_game(const GameHeader& h, bool comments) {
  // Takes the first tag with this name; a missing tag gives nothing.
  const auto tag = [&](std::string_view name) -> std::optional<std::string> {
    for (const auto& [k, v] : h.otherTags)
      if (k == name) return v;
    return std::nullopt;
  };
  return {h.white, h.black, h.event, h.gameDate, h.result, h.timeControl, h.whiteElo, h.blackElo, comments, h.eco, tag("WhiteFideId"),
          tag("BlackFideId"), tag("WhiteType"), tag("BlackType"), h.startingFen.has_value()};
}

void ImportedIndex::add(std::int64_t id, const ImportedGame& g, const std::vector<PositionStep>& steps) {
  if (abandoned_) return;
  // Ids must strictly grow. A repeated or smaller id abandons the whole index, and the check above
  // then ignores every later game.
  if (id <= last_id_) return abandon();
  last_id_ = id;
  // These lambdas turn owned optionals into the views and 64-bit numbers that facts_of takes. The
  // views point into `g`, which outlives the call.
  const auto text = [](const std::optional<std::string>& s) { return s ? std::optional<std::string_view>(*s) : std::nullopt; };
  const auto number = [](const std::optional<int>& v) { return v ? std::optional<std::int64_t>(*v) : std::nullopt; };
  // Imported games have no stored speed: their TimeControl says it.
  writer_.add(facts_of({id, text(g.white), text(g.black), text(g.event), text(g.date), text(g.result), std::nullopt, text(g.timeControl),
                        number(g.whiteElo), number(g.blackElo), g.comments, text(g.eco), text(g.whiteFide), text(g.blackFide),
                        text(g.whiteType), text(g.blackType), g.setUp},
                       steps, writer_.names(), writer_.events()),
              steps);
}

}  // namespace qm::positions
