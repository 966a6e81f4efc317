#pragma once
// FIDE's monthly combined rating list (players_list_xml.zip): one XML file in a zip, one
// <player> element per rated player.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::players {

struct FidePlayer {
  std::int64_t fideId = 0;
  std::string name;
  std::optional<std::string> federation, title, womenTitle;
  std::optional<int> birthYear, standard, rapid, blitz;
};

// The players of the list's XML; entries without an id or a name are skipped.
std::vector<FidePlayer> parse_fide_xml(std::string_view xml);

// The first file of a zip held in memory; nothing when the bytes are no readable zip.
std::optional<std::string> first_zip_entry(const std::string& bytes);

}  // namespace qm::players
