/*
 * Turns a JSON request body into changes to a game's header fields, and turns those fields back
 * into JSON. One table pairs each text field's JSON name with a pointer to its GameHeader member.
 * apply_header_fields and header_json both walk that table, and then handle the two Elo values and
 * gameType by hand. apply_header_fields clears a field sent as null or an empty string and checks
 * the result, date and ECO values. It returns the names it touched, so header_json can echo back
 * exactly those.
 */
#include "collections/game_header.hpp"

#include <algorithm>
#include <cctype>

#include "http/fields.hpp"

namespace qm::collections {

namespace {

using Text = std::optional<std::string> GameHeader::*;

struct TextField {
  const char* name;
  Text member;
};

// The order of this table decides which field is checked first, so it decides which 400 a body
// with several bad values gets. header_json reads the same table to build its output.
constexpr TextField TextFields[] = {
    {"white", &GameHeader::white},         {"black", &GameHeader::black},
    {"event", &GameHeader::event},         {"site", &GameHeader::site},
    {"round", &GameHeader::round},         {"gameDate", &GameHeader::gameDate},
    {"result", &GameHeader::result},       {"eco", &GameHeader::eco},
    {"opening", &GameHeader::opening},     {"variation", &GameHeader::variation},
    {"annotator", &GameHeader::annotator}, {"timeControl", &GameHeader::timeControl},
    {"startingComment", &GameHeader::startingComment},
};

// An empty string becomes nullopt, so sending "" clears a field just as null does. A value that is
// already absent passes through unchanged.
std::optional<std::string> blank_to_none(std::optional<std::string> s) {
  return s && s->empty() ? std::nullopt : s;
}

bool two_digits_or_unknown(const std::string& s, int max) {
  if (s == "??") return true;
  if (s.size() != 2 || !std::isdigit(static_cast<unsigned char>(s[0])) || !std::isdigit(static_cast<unsigned char>(s[1]))) return false;
  int n = std::stoi(s);
  return n >= 1 && n <= max;
}

// Only result, gameDate and eco are checked; any other field accepts any text. ECO arrives here
// already upper-cased, so "b90" is checked as "B90".
void check_value(const char* name, const std::string& v) {
  std::string field = name;
  if (field == "result" && v != "1-0" && v != "0-1" && v != "1/2-1/2" && v != "*")
    http::fail(400, "invalid_result", "The result must be 1-0, 0-1, 1/2-1/2 or *.");
  if (field == "gameDate" && !valid_game_date(v))
    http::fail(400, "invalid_date", "The date must look like 2021.03.05, with ?? for unknown parts.");
  if (field == "eco" && !(v.size() == 3 && v[0] >= 'A' && v[0] <= 'E' && std::isdigit(static_cast<unsigned char>(v[1])) &&
                          std::isdigit(static_cast<unsigned char>(v[2]))))
    http::fail(400, "invalid_eco", "The ECO code must be a letter A to E and two digits.");
}

// A present non-null value must be an integer from 0 to 4000. A string such as "2700" is refused,
// not converted, and null returns nullopt, which clears the rating.
std::optional<int> elo_field(const http::Json& body, const char* name) {
  const auto& v = body[name];
  if (v.is_null()) return std::nullopt;
  // The range is checked on the 64-bit value before narrowing to int, so a huge number cannot wrap
  // into the allowed range.
  if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 4000)
    http::fail(400, "invalid_elo", std::string("The field '") + name + "' must be a whole number from 0 to 4000.");
  return v.get<int>();
}

}  // namespace

bool valid_game_date(const std::string& date) {
  if (date.size() != 10 || date[4] != '.' || date[7] != '.') return false;
  if (!std::all_of(date.begin(), date.begin() + 4, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) return false;
  std::string month = date.substr(5, 2), day = date.substr(8, 2);
  // A day only makes sense within a known month.
  if (month == "??" && day != "??") return false;
  return two_digits_or_unknown(month, 12) && two_digits_or_unknown(day, 31);
}

// Only keys present in the body are touched. Each field is checked as it is applied, so a 400 on a
// later field leaves earlier fields already changed in `fields`.
std::vector<std::string> apply_header_fields(const http::Json& body, GameFields& fields) {
  std::vector<std::string> applied;
  for (const auto& f : TextFields) {
    if (!body.contains(f.name)) continue;
    auto value = blank_to_none(http::opt_string(body, f.name, 500));
    // ECO is upper-cased before the check and is stored upper-cased: "b90" becomes "B90".
    if (value && std::string(f.name) == "eco") std::transform(value->begin(), value->end(), value->begin(), ::toupper);
    if (value) check_value(f.name, *value);
    fields.header.*f.member = value;
    applied.push_back(f.name);
  }
  for (const char* name : {"whiteElo", "blackElo"}) {
    if (!body.contains(name)) continue;
    (std::string(name) == "whiteElo" ? fields.header.whiteElo : fields.header.blackElo) = elo_field(body, name);
    applied.push_back(name);
  }
  if (body.contains("gameType")) {
    auto type = blank_to_none(http::opt_string(body, "gameType", 40));
    // The type must equal one of GameTypes exactly, case included; null or "" clears it without a
    // check.
    if (type && std::none_of(std::begin(GameTypes), std::end(GameTypes), [&](const char* t) { return *type == t; }))
      http::fail(400, "invalid_game_type", "Unknown speed: " + *type + ".");
    fields.gameType = type;
    applied.push_back("gameType");
  }
  return applied;
}

// Builds every field, with null for absent ones, and then copies out only `names`. With `names`
// empty, the whole set is returned.
http::Json header_json(const GameFields& fields, const std::vector<std::string>& names) {
  http::Json all;
  for (const auto& f : TextFields) {
    const auto& v = fields.header.*f.member;
    all[f.name] = v ? http::Json(*v) : http::Json();
  }
  all["whiteElo"] = fields.header.whiteElo ? http::Json(*fields.header.whiteElo) : http::Json();
  all["blackElo"] = fields.header.blackElo ? http::Json(*fields.header.blackElo) : http::Json();
  all["gameType"] = fields.gameType ? http::Json(*fields.gameType) : http::Json();
  if (names.empty()) return all;
  http::Json out = http::Json::object();
  for (const auto& n : names) out[n] = all[n];
  return out;
}

}  // namespace qm::collections
