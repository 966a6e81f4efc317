/*
 * Turns a game's tag pairs into a GameHeader plus the FEN the moves start from. A first pass over
 * all tags decides whether a SetUp tag switches the FEN off, so the order of SetUp and FEN does
 * not matter. A second pass sends each value through tag_value, then fills the known text fields
 * via a table of member pointers and the two ratings via rating. It sets the FEN aside for the
 * game reader, and keeps every other tag in otherTags in file order.
 */
#include "pgn/header.hpp"

#include <charconv>

#include "chess/white_space.hpp"

namespace qm {

namespace {

// Accepts only a whole, non-negative decimal int after trimming. "2700?" fails the end check, "-5"
// the sign check, and "99999999999" overflows int, so from_chars reports an error.
std::optional<int> rating(std::string_view value) {
  value = trim(value);
  int n = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (value.empty() || value[0] == '-' || ec != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  return n;
}

// Linear, case-sensitive lookup of the twelve tag names with a plain text field; nullptr means the
// tag is not one of them.
std::optional<std::string> GameHeader::*text_field(std::string_view name) {
  struct Field {
    std::string_view name;
    std::optional<std::string> GameHeader::*member;
  };
  static constexpr Field fields[] = {
      {"White", &GameHeader::white},         {"Black", &GameHeader::black},
      {"Event", &GameHeader::event},         {"Site", &GameHeader::site},
      {"Round", &GameHeader::round},         {"Date", &GameHeader::gameDate},
      {"Result", &GameHeader::result},       {"ECO", &GameHeader::eco},
      {"Opening", &GameHeader::opening},     {"Variation", &GameHeader::variation},
      {"Annotator", &GameHeader::annotator}, {"TimeControl", &GameHeader::timeControl},
  };
  for (const Field& f : fields)
    if (f.name == name) return f.member;
  return nullptr;
}

// The values the writer puts in for a missing tag: read back, they are missing again, so a game
// exported and read in again is the game it was.
bool is_placeholder(std::string_view name, std::string_view value) {
  if (name == "Date") return value == "????.??.??";
  return value == "?" && (name == "Event" || name == "Site" || name == "Round" || name == "White" || name == "Black");
}

}  // namespace

PgnHeader read_header(std::span<const TagPair> tags) {
  PgnHeader out;
  GameHeader& h = out.header;
  bool setup_off = false;
  std::optional<std::string> fen;
  for (const TagPair& tag : tags) {
    // The last SetUp tag wins; any value other than "0", after trimming, leaves the FEN in force.
    if (tag.name == "SetUp") setup_off = trim(tag.value) == "0";
  }
  for (const TagPair& tag : tags) {
    std::string value = tag_value(tag.value);
    if (auto member = text_field(tag.name)) {
      // An empty or placeholder value resets the field rather than leaving an earlier tag's value,
      // so a later tag of the same name always wins, even when it is empty.
      h.*member = value.empty() || is_placeholder(tag.name, value) ? std::nullopt : std::optional(std::move(value));
    } else if (tag.name == "WhiteElo") {
      h.whiteElo = rating(value);
    } else if (tag.name == "BlackElo") {
      h.blackElo = rating(value);
    } else if (tag.name == "FEN" && !setup_off) {
      const std::string_view trimmed = trim(value);
      // A FEN of only white space counts as none; its content is not checked here.
      fen = trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
    } else if (tag.name != "SetUp" && tag.name != "FEN") {
      // SetUp and FEN say no more than startingFen, which the writer turns back into both.
      h.otherTags.emplace_back(std::string(tag.name), std::move(value));
    }
  }
  out.fen = std::move(fen);
  return out;
}

}  // namespace qm
