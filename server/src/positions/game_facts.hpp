#pragma once
// What the position index keeps of each game, so that answers need no game rows: results, dates,
// ratings, speed, players, opening and the first moves, in a fixed-size record per game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/encoding.hpp"

#include "positions/string_table.hpp"

namespace qm::positions {

enum class Result : std::uint8_t { Unknown, WhiteWins, Draw, BlackWins };
// Games without a known speed are taken as classical: over-the-board games rarely say.
enum class Speed : std::uint8_t { Classical, Rapid, Blitz, Other };

// Moves of the main line a record keeps: enough for openings and preparation.
constexpr std::size_t LinePlies = 40;

struct GameFacts {
  std::int64_t id = 0;
  // The same for one game stored in two collections: its players, date, result and main line.
  std::uint64_t key = 0;
  std::uint32_t white = 0, black = 0, event = 0;  // into the index's name and event tables
  std::uint32_t date = 0;                         // YYYYMMDD, unknown parts 0
  std::uint32_t whiteFide = 0, blackFide = 0;     // 0 when unknown
  std::uint16_t whiteElo = 0, blackElo = 0;       // 0 when unknown
  std::uint16_t eco = 0;                          // see pack_eco
  std::uint16_t plies = 0;                        // main-line moves
  Result result = Result::Unknown;
  Speed speed = Speed::Classical;
  bool comments = false;
  bool dead = false;  // deleted, or replaced by a newer record of the same game
  bool whiteEngine = false, blackEngine = false;
  bool setUp = false;  // starts from another position than the usual one
  // The main line's first moves by their index among the legal moves, NoNextMove after its end.
  std::uint8_t line[LinePlies] = {};
  std::uint32_t year() const { return date / 10000; }
};
static_assert(sizeof(GameFacts) == 96);

// A game's fields as the games table holds them.
struct GameFields {
  std::int64_t id = 0;
  std::optional<std::string_view> white, black, event, date, result, gameType, timeControl;
  std::optional<std::int64_t> whiteElo, blackElo;
  bool comments = false;
  std::optional<std::string_view> eco, whiteFide, blackFide, whiteType, blackType;
  bool setUp = false;
};

// `steps`: the game's position steps, as game_positions gives them.
GameFacts facts_of(const GameFields& f, const std::vector<PositionStep>& steps, StringTable& names, StringTable& events);

// "A00".."E99" as 1..500; 0 for anything else.
std::uint16_t pack_eco(std::optional<std::string_view> eco);
std::optional<std::string> eco_text(std::uint16_t eco);
// A FideId tag: digits only, else 0.
std::uint32_t fide_id_of(std::optional<std::string_view> tag);
// A program by its type tag or its name: engines are kept apart in player lists.
bool is_engine(std::optional<std::string_view> type, std::optional<std::string_view> name);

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
