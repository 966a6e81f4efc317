#pragma once
// The scan's dates: ISO calendar dates against the games' "YYYY.MM.DD" with unknown parts.
#include <optional>
#include <string>
#include <string_view>

namespace qm::repertoire {

// "YYYY-MM-DD" with a real day; nothing otherwise.
std::optional<std::string> iso_date(std::string_view text);
// The day before a game's date key ("YYYY-MM-DD", unknown month or day 00): where a scan goes on.
std::string day_before(std::string_view key);

}  // namespace qm::repertoire
