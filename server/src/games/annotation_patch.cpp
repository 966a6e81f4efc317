/*
 * Validates each known field of an annotate body and fills its Patch. An absent key leaves the
 * patch empty, a JSON null sets an empty inner value (a clear), and any other value must pass that
 * field's reader. Every failure goes through bad, which raises a 400, so a patch is never returned
 * half-read. Keys other than the ones read here are ignored.
 */
#include "games/annotation_patch.hpp"

#include <regex>

namespace qm::games {

namespace {

// Declared noreturn: the readers rely on http::fail not returning, so the line after a failed
// check never runs.
[[noreturn]] void bad(const std::string& message) { http::fail(400, "bad_request", message); }

bool is_square(const http::Json& v) {
  if (!v.is_string()) return false;
  const std::string s = v.get<std::string>();
  // Accepts "a1" through "h8". For example "e4" passes, while "i4" and "z9" fail.
  return s.size() == 2 && s[0] >= 'a' && s[0] <= 'h' && s[1] >= '1' && s[1] <= '8';
}

// Drawing colours are the board's own strings; only their size is bounded.
bool is_drawing_colour(const http::Json& v) { return v.is_string() && !v.get<std::string>().empty() && v.get<std::string>().size() <= 40; }

bool is_hex_colour(const std::string& s) {
  static const std::regex hex("#[0-9a-fA-F]{6}");
  return std::regex_match(s, hex);
}

// Gives a field one of three states: untouched when the key is missing, cleared when it is null,
// or set to what read returns.
template <class T>
void read_patch(const http::Json& body, const char* name, Patch<T>& field, T (*read)(const http::Json&, const char*)) {
  auto it = body.find(name);
  if (it == body.end()) return;
  field = it->is_null() ? std::optional<T>() : std::optional<T>(read(*it, name));
}

int nag_value(const http::Json& v, const char* name) {
  // The range is checked as long long before get<int>, so a huge number is refused rather than
  // narrowed. A value like 1.5 fails the integer test.
  if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 255)
    bad(std::string("'") + name + "' must be a NAG from 1 to 255, or null.");
  return v.get<int>();
}

int clock_value(const http::Json& v, const char* name) {
  // MaxClockSeconds is 100 × 86400 = 8640000, so 8640001 is refused.
  if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > MaxClockSeconds)
    bad(std::string("'") + name + "' must be whole seconds from 0 to " + std::to_string(MaxClockSeconds) + ", or null.");
  return v.get<int>();
}

std::string comment_value(const http::Json& v, const char* name) {
  if (!v.is_string()) bad(std::string("'") + name + "' must be text or null.");
  // The limit is measured in bytes, not characters.
  if (v.get<std::string>().size() > MaxCommentBytes) bad(std::string("'") + name + "' is too long.");
  return v.get<std::string>();
}

Drawings drawings_value(const http::Json& v, const char*) {
  // Every drawing failure gives this same message.
  const char* shape = "'boardAnnotations' must be {arrows: [[from, to, colour], …], squares: {square: colour}} or null.";
  if (!v.is_object()) bad(shape);
  Drawings d;
  if (auto arrows = v.find("arrows"); arrows != v.end() && !arrows->is_null()) {
    // At most 64 arrows, each a [from, to, colour] triple.
    if (!arrows->is_array() || arrows->size() > 64) bad(shape);
    for (const auto& a : *arrows) {
      if (!a.is_array() || a.size() != 3 || !is_square(a[0]) || !is_square(a[1]) || !is_drawing_colour(a[2])) bad(shape);
      d.arrows.push_back({a[0].get<std::string>(), a[1].get<std::string>(), a[2].get<std::string>()});
    }
  }
  if (auto squares = v.find("squares"); squares != v.end() && !squares->is_null()) {
    if (!squares->is_object()) bad(shape);
    // Keys of squares are square names. Entries keep the object's iteration order.
    for (const auto& [sq, colour] : squares->items()) {
      if (!is_square(sq) || !is_drawing_colour(colour)) bad(shape);
      d.squares.push_back({sq, colour.get<std::string>()});
    }
  }
  return d;
}

}  // namespace

AnnotationPatch annotation_patch(const http::Json& body) {
  AnnotationPatch p;
  read_patch(body, "nag", p.nag, nag_value);
  read_patch(body, "nag2", p.nag2, nag_value);
  read_patch(body, "nag3", p.nag3, nag_value);
  read_patch(body, "clk", p.clk, clock_value);
  read_patch(body, "commentBefore", p.commentBefore, comment_value);
  read_patch(body, "commentAfter", p.commentAfter, comment_value);
  read_patch(body, "boardAnnotations", p.boardAnnotations, drawings_value);
  // An absent or null commentColors both leave the list empty. Each slot's own null means clear
  // it, and a string must be a colour like #ef4444.
  if (auto colours = body.find("commentColors"); colours != body.end() && !colours->is_null()) {
    const char* shape = "'commentColors' maps \"before\" or \"after\" to a colour like #ef4444, or to null.";
    if (!colours->is_object()) bad(shape);
    for (const auto& [slot, colour] : colours->items()) {
      if (slot != "before" && slot != "after") bad(shape);
      if (colour.is_null()) {
        p.commentColors.emplace_back(slot, std::nullopt);
      } else {
        // regex_match must cover the whole string, so "red" and "#fff" fail.
        if (!colour.is_string() || !is_hex_colour(colour.get<std::string>())) bad(shape);
        p.commentColors.emplace_back(slot, colour.get<std::string>());
      }
    }
  }
  return p;
}

}  // namespace qm::games
