#pragma once
// What the position index keeps of each game, so that answers need no game rows: results, dates,
// ratings, speed and players, in a fixed-size record per game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "positions/string_table.hpp"

namespace qm::positions {

enum class Result : std::uint8_t { Unknown, WhiteWins, Draw, BlackWins };
// Games without a known speed are taken as classical: over-the-board games rarely say.
enum class Speed : std::uint8_t { Classical, Rapid, Blitz, Other };

struct GameFacts {
  std::int64_t id = 0;
  std::uint32_t white = 0, black = 0, event = 0;  // into the index's name and event tables
  std::uint32_t date = 0;                         // YYYYMMDD, unknown parts 0
  std::uint16_t whiteElo = 0, blackElo = 0;       // 0 when unknown
  Result result = Result::Unknown;
  Speed speed = Speed::Classical;
  bool comments = false;
  bool dead = false;  // deleted, or replaced by a newer record of the same game
  std::uint32_t year() const { return date / 10000; }
};
static_assert(sizeof(GameFacts) == 32);

// A game's fields as the games table holds them.
struct GameFields {
  std::int64_t id = 0;
  std::optional<std::string_view> white, black, event, date, result, gameType, timeControl;
  std::optional<std::int64_t> whiteElo, blackElo;
  bool comments = false;
};

GameFacts facts_of(const GameFields& f, StringTable& names, StringTable& events);

Result result_of(std::optional<std::string_view> result);
std::string result_text(Result r);
// Seconds a TimeControl tag gives each player for a 40-move game; nothing when it does not say.
std::optional<long> estimated_seconds(std::string_view tc);
// From the game's stored speed when it has one, else from its TimeControl tag.
Speed speed_of(std::optional<std::string_view> game_type, std::optional<std::string_view> time_control);
// "YYYY.MM.DD" with "?" for unknown digits; anything unreadable is 0.
std::uint32_t pack_date(std::optional<std::string_view> date);
std::optional<std::string> date_text(std::uint32_t date);

}  // namespace qm::positions
