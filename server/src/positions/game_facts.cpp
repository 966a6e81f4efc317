/*
 * Turns a game's text fields and position steps into the fixed GameFacts record, and packs and
 * unpacks its coded fields: opening codes, dates, FIDE ids, results and speed. facts_of interns
 * names and events into the tables it is given, so a record's ids mean something only with those
 * tables. Its key hashes the players as the name rule reads them, the date, the result and every
 * main-line position hash. A game stored in two collections therefore gets the same key.
 */
#include "positions/game_facts.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "players/name_rule.hpp"

namespace qm::positions {

namespace {

// The whole text must parse: "12a" and "" give nothing. from_chars also takes a leading minus,
// which callers reject with their own checks.
std::optional<long> number(std::string_view s) {
  long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Ratings outside 1..65535 are stored as 0, meaning unknown.
std::uint16_t elo(std::optional<std::int64_t> v) { return v && *v > 0 && *v < 65536 ? std::uint16_t(*v) : 0; }

// FNV-1a over the bytes of each part.
struct KeyHash {
  std::uint64_t h = 1469598103934665603ull;
  void add(std::string_view s) {
    for (unsigned char ch : s) h = (h ^ ch) * 1099511628211ull;
    h = (h ^ 0xFF) * 1099511628211ull;  // parts stay apart: "ab"+"c" is not "a"+"bc"
  }
  // Hashes the value's 8 bytes in host byte order.
  void add(std::uint64_t v) { add(std::string_view(reinterpret_cast<const char*>(&v), sizeof v)); }
};

// Spellings the name rule reads alike add the same bytes to the key. A missing name is read as an
// empty one.
std::string rule_name(std::optional<std::string_view> name) {
  const players::NameKey k = players::name_key(name.value_or(""));
  return k.surname + "," + k.given;
}

}  // namespace

GameFacts facts_of(const GameFields& f, const std::vector<PositionStep>& steps, StringTable& names, StringTable& events) {
  GameFacts g;
  g.id = f.id;
  g.eco = pack_eco(f.eco);
  g.whiteFide = fide_id_of(f.whiteFide);
  g.blackFide = fide_id_of(f.blackFide);
  g.whiteEngine = is_engine(f.whiteType, f.white);
  g.blackEngine = is_engine(f.blackType, f.black);
  g.setUp = f.setUp;
  // Filling with NoNextMove first marks where a line shorter than LinePlies ends.
  std::fill(std::begin(g.line), std::end(g.line), NoNextMove);
  KeyHash key;
  key.add(rule_name(f.white));
  key.add(rule_name(f.black));
  key.add(f.date.value_or(""));
  key.add(f.result.value_or(""));
  std::size_t plies = 0;
  for (const PositionStep& s : steps) {
    // Only main-line steps that have a move count; variations and the final position add nothing
    // to the line or the key.
    if (!s.main || s.move == NoNextMove) continue;
    if (plies < LinePlies) g.line[plies] = s.move;
    key.add(s.hash);
    ++plies;
  }
  // All main-line plies count, though only the first LinePlies are kept in `line`.
  g.plies = std::uint16_t(std::min<std::size_t>(plies, 65535));
  g.key = key.h;
  g.white = names.intern(f.white.value_or(""));
  g.black = names.intern(f.black.value_or(""));
  g.event = events.intern(f.event.value_or(""));
  g.date = pack_date(f.date);
  g.whiteElo = elo(f.whiteElo);
  g.blackElo = elo(f.blackElo);
  g.result = result_of(f.result);
  g.speed = speed_of(f.gameType, f.timeControl);
  g.comments = f.comments;
  return g;
}

std::uint16_t pack_eco(std::optional<std::string_view> eco) {
  if (!eco || eco->size() != 3 || (*eco)[0] < 'A' || (*eco)[0] > 'E' || !std::isdigit((unsigned char)(*eco)[1]) ||
      !std::isdigit((unsigned char)(*eco)[2]))
    return 0;
  // "B12" gives 1*100 + 1*10 + 2 + 1 = 113, and "E99" gives the top value, 500.
  return std::uint16_t(((*eco)[0] - 'A') * 100 + ((*eco)[1] - '0') * 10 + ((*eco)[2] - '0') + 1);
}

std::optional<std::string> eco_text(std::uint16_t eco) {
  if (eco == 0 || eco > 500) return std::nullopt;
  const int v = eco - 1;
  // 113 gives v = 112, which reads back as 'B', '1', '2'.
  return std::string{char('A' + v / 100), char('0' + v / 10 % 10), char('0' + v % 10)};
}

std::uint32_t fide_id_of(std::optional<std::string_view> tag) {
  // At most nine digits, so any accepted id fits in 32 bits.
  if (!tag || tag->empty() || tag->size() > 9) return 0;
  const auto v = number(*tag);
  return v && *v > 0 ? std::uint32_t(*v) : 0;
}

bool is_engine(std::optional<std::string_view> type, std::optional<std::string_view> name) {
  if (type && players::fold_name_text(*type) == "program") return true;
  if (!name) return false;
  static constexpr std::array<std::string_view, 14> Engines = {"stockfish", "komodo", "leela", "lc0", "houdini", "rybka", "fritz", "shredder",
                                                              "alphazero", "torch", "ethereal", "berserk", "critter", "hiarcs"};
  // The engine's name leads, a version or a build may follow.
  const std::string folded = players::fold_name_text(*name);
  // Only the text up to the first space, comma or hyphen is compared, so a version or build after
  // the name does not matter.
  const std::string first = folded.substr(0, folded.find_first_of(" ,-"));
  return std::find(Engines.begin(), Engines.end(), first) != Engines.end();
}

Result result_of(std::optional<std::string_view> result) {
  if (result == "1-0") return Result::WhiteWins;
  if (result == "0-1") return Result::BlackWins;
  if (result == "1/2-1/2") return Result::Draw;
  return Result::Unknown;
}

// The base time plus 40 moves of increment. The first period of a multi-period control
// ("40/5400+30:1800+30") sets the pace.
std::optional<long> estimated_seconds(std::string_view tc) {
  tc = tc.substr(0, tc.find(':'));
  if (const auto slash = tc.find('/'); slash != std::string_view::npos) tc = tc.substr(slash + 1);
  const auto plus = tc.find('+');
  const auto base = number(tc.substr(0, plus));
  if (!base) return std::nullopt;
  const auto inc = plus == std::string_view::npos ? std::optional<long>(0) : number(tc.substr(plus + 1));
  if (!inc) return std::nullopt;
  return *base + 40 * *inc;
}

std::string result_text(Result r) {
  switch (r) {
    case Result::WhiteWins: return "1-0";
    case Result::BlackWins: return "0-1";
    case Result::Draw: return "1/2-1/2";
    default: return "*";
  }
}

Speed speed_of(std::optional<std::string_view> game_type, std::optional<std::string_view> time_control) {
  // A stored game type wins over the tag, and any type other than the three named counts as Other.
  if (game_type) {
    if (*game_type == "rapid") return Speed::Rapid;
    if (*game_type == "blitz") return Speed::Blitz;
    if (*game_type == "classical") return Speed::Classical;
    return Speed::Other;
  }
  if (!time_control) return Speed::Classical;
  const auto seconds = estimated_seconds(*time_control);
  if (!seconds) return Speed::Classical;  // "-", "?", sandclock: nothing to go on
  // "60+1" gives 100 seconds and is Other; "300+2" gives 380 and is Blitz; "900+10" gives 1300 and
  // is Rapid.
  if (*seconds < 180) return Speed::Other;  // bullet
  if (*seconds < 600) return Speed::Blitz;
  if (*seconds < 3600) return Speed::Rapid;
  return Speed::Classical;
}

std::uint32_t pack_date(std::optional<std::string_view> date) {
  if (!date || date->size() != 10 || (*date)[4] != '.' || (*date)[7] != '.') return 0;
  const auto part = [&](std::size_t at, std::size_t len) -> std::uint32_t {
    const auto v = number(date->substr(at, len));
    return v && *v > 0 ? std::uint32_t(*v) : 0;
  };
  const std::uint32_t y = part(0, 4), m = part(5, 2), d = part(8, 2);
  if (!y || m > 12 || d > 31) return 0;
  return y * 10000 + m * 100 + d;
}

std::optional<std::string> date_text(std::uint32_t date) {
  if (!date) return std::nullopt;
  const auto two = [](std::uint32_t v) { return v ? std::string(1, char('0' + v / 10)) + char('0' + v % 10) : std::string("??"); };
  return std::to_string(date / 10000) + "." + two(date / 100 % 100) + "." + two(date % 100);
}

}  // namespace qm::positions
