#pragma once
// Which games of a recurring event make up one edition: the dates around the chosen game's with
// no gap over 30 days between one and the next.

#include <optional>
#include <string>
#include <vector>

namespace qm::games {

// Days since 1970-01-01 of a PGN date "YYYY.MM.DD" with every part known; nothing otherwise.
std::optional<long> pgn_day(const std::string& date);

// The indexes of `dates` in the edition holding `chosen`. An undated chosen game takes every game.
std::vector<std::size_t> edition_of(const std::vector<std::string>& dates, const std::string& chosen);

}  // namespace qm::games
