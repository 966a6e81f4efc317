/*
 * Decides when two spellings of a name are one player. fold_name_text turns raw text into a
 * canonical lower-case form, name_key splits that into surname and given names, and same_player,
 * possible_duplicate, duplicate_keys and name_has_words all compare through these two. Folding
 * decodes UTF-8 by hand with next_code, drops apostrophes and combining marks, and looks other
 * non-ASCII characters up in FoldTable. readings adds a swapped reading for two-word names without
 * a comma, and only the duplicate checks use it.
 */
#include "players/name_rule.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace qm::players {

namespace {

struct Fold {
  std::uint32_t code;
  std::string_view text;
};

// Searched with std::lower_bound by code, so the included rows must stay sorted by code.
constexpr Fold FoldTable[] = {
#include "players/fold_table.inc"
};

// A byte that starts no valid UTF-8 sequence, kept as it is.
constexpr std::uint32_t BrokenByte = 0x80000000u;

// Reads one UTF-8 sequence.
std::uint32_t next_code(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  // The lead byte's high bits give the length, and a continuation byte or unknown lead gets 1. For
  // example, "é" is 0xC3 0xA9: 0xC3 >> 5 is 6, so the length is 2, the code starts as 0xC3 & 0x1F
  // = 3, and it ends as (3 << 6) | 0x29 = 0xE9.
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  if (lead < 0x80) return byte(i++);
  // A stray lead, a sequence cut off at the end, or a missing continuation byte (below) advances i
  // by one byte only, so the bytes after it are decoded afresh.
  if (length == 1 || i + length > s.size()) return BrokenByte | byte(i++);
  std::uint32_t code = lead & (0xFF >> (length + 1));
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return BrokenByte | byte(i++);
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return code;
}

void append_utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) out += char(code);
  else if (code < 0x800) out += char(0xC0 | code >> 6), out += char(0x80 | (code & 0x3F));
  else if (code < 0x10000) out += char(0xE0 | code >> 12), out += char(0x80 | ((code >> 6) & 0x3F)), out += char(0x80 | (code & 0x3F));
  else out += char(0xF0 | code >> 18), out += char(0x80 | ((code >> 12) & 0x3F)), out += char(0x80 | ((code >> 6) & 0x3F)), out += char(0x80 | (code & 0x3F));
}

bool is_apostrophe(std::uint32_t c) { return c == '\'' || c == '`' || c == 0x2018 || c == 0x2019 || c == 0x02BC || c == 0x00B4; }
bool is_combining_mark(std::uint32_t c) { return c >= 0x0300 && c <= 0x036F; }

// ASCII punctuation and the general punctuation block; letters and digits of any script stay.
bool is_punctuation(std::uint32_t c) {
  // Counts space and control characters too; comma, hyphen and apostrophes are dealt with before
  // this is asked.
  if (c < 0x80) return !(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z');
  return (c >= 0x2000 && c <= 0x206F) || c == 0x00A0 || c == 0x00B7 || c == 0x3000;
}

// Splits on ASCII spaces only, skips runs of them and never yields an empty word.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string joined(const std::vector<std::string_view>& parts, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t k = from; k < to; ++k) {
    if (!out.empty()) out += ' ';
    out += parts[k];
  }
  return out;
}

constexpr std::array<std::string_view, 10> Particles = {"van", "von", "de", "der", "da", "du", "del", "la", "le", "ten"};
bool is_particle(std::string_view w) { return std::find(Particles.begin(), Particles.end(), w) != Particles.end(); }

std::string last_word(const std::string& s) {
  const auto parts = words(s);
  return parts.empty() ? std::string() : std::string(parts.back());
}

char initial(const std::string& given) { return given.empty() ? '\0' : given[0]; }

// The readings of a name: its key, and for two words without a comma the other order too.
std::vector<NameKey> readings(std::string_view name) {
  // "Ding Liren" gives {liren, ding} from name_key and {ding, liren} here, and "Ding, Liren" gives
  // only {ding, liren}, so the two meet as possible duplicates.
  std::vector<NameKey> out{name_key(name)};
  std::string folded = fold_name_text(name);
  std::replace(folded.begin(), folded.end(), '-', ' ');
  const auto parts = words(folded);
  if (folded.find(',') == std::string::npos && parts.size() == 2) out.push_back({std::string(parts[0]), std::string(parts[1])});
  return out;
}

}  // namespace

std::string fold_name_text(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  std::size_t i = 0;
  // Adds no space at the start or after another space, which collapses runs.
  const auto space = [&] {
    if (!out.empty() && out.back() != ' ') out += ' ';
  };
  while (i < name.size()) {
    const std::uint32_t c = next_code(name, i);
    if (c & BrokenByte) {
      out += char(c & 0xFF);
      continue;
    }
    if (is_apostrophe(c) || is_combining_mark(c)) continue;
    // A comma or hyphen swallows the space before it, so "Ivanchuk ," becomes "ivanchuk,". A
    // following space is still added by the next space character.
    if (c == ',' || c == '-') {
      if (!out.empty() && out.back() == ' ') out.pop_back();
      out += char(c);
      continue;
    }
    if (c == ' ' || c == '\t' || is_punctuation(c)) {
      space();
      continue;
    }
    if (c < 0x80) {
      out += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      continue;
    }
    const Fold* f = std::lower_bound(std::begin(FoldTable), std::end(FoldTable), c, [](const Fold& row, std::uint32_t code) { return row.code < code; });
    if (f != std::end(FoldTable) && f->code == c) out += f->text;
    else append_utf8(out, c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

namespace {

// A hyphen binds a word while the surname is found, and counts as a space once it is.
NameKey unhyphenated(NameKey key) {
  // Runs after the surname is chosen, so "Vachier-Lagrave" counts as one word there and still
  // equals "Vachier Lagrave, Maxime" afterwards.
  std::replace(key.surname.begin(), key.surname.end(), '-', ' ');
  std::replace(key.given.begin(), key.given.end(), '-', ' ');
  return key;
}

}  // namespace

NameKey name_key(std::string_view name) {
  const std::string folded = fold_name_text(name);
  // Only the first comma splits. Later commas become spaces in the given part.
  const std::size_t comma = folded.find(',');
  if (comma != std::string::npos) {
    std::string rest = folded.substr(comma + 1);
    std::replace(rest.begin(), rest.end(), ',', ' ');
    const auto surname = words(std::string_view(folded).substr(0, comma));
    const auto given = words(rest);
    return unhyphenated({joined(surname, 0, surname.size()), joined(given, 0, given.size())});
  }
  const auto parts = words(folded);
  if (parts.empty()) return {};
  // For example, "Loek van Wely" folds to [loek, van, wely], and start steps back from wely over
  // the particle van. That gives the surname "van wely" and the given name "loek". A one-word name
  // becomes a surname with no given name.
  std::size_t start = parts.size() - 1;
  while (start > 0 && is_particle(parts[start - 1])) --start;
  // A name that is all particles keeps its first word as given name: "de la" is nobody's surname alone.
  if (start == 0 && parts.size() > 1) start = 1;
  return unhyphenated({joined(parts, start, parts.size()), joined(parts, 0, start)});
}

bool same_player(std::string_view a, std::string_view b) { return name_key(a) == name_key(b); }

// "O'Kelly de Galway, Alberic" keys as surname "okelly de galway" and "Alberic OKelly de Galway"
// as "de galway". They are not one player, but both end in galway with initial a, so they come out
// as duplicates.
bool possible_duplicate(std::string_view a, std::string_view b) {
  if (same_player(a, b)) return false;
  for (const NameKey& x : readings(a))
    for (const NameKey& y : readings(b)) {
      if (x == y) return true;
      if (!x.surname.empty() && last_word(x.surname) == last_word(y.surname) && initial(x.given) != '\0' && initial(x.given) == initial(y.given)) return true;
    }
  return false;
}

// "Carlsen, Magnus" yields only "carlsen m", while "Ding Liren" yields "liren d" and "ding l".
// Readings lacking a surname or given name add nothing.
std::vector<std::string> duplicate_keys(std::string_view name) {
  std::vector<std::string> out;
  for (const NameKey& k : readings(name)) {
    if (k.surname.empty() || !initial(k.given)) continue;
    std::string key = last_word(k.surname) + " " + initial(k.given);
    if (std::find(out.begin(), out.end(), key) == out.end()) out.push_back(std::move(key));
  }
  return out;
}

bool name_has_words(std::string_view name, std::string_view query) {
  const auto split = [](std::string text) {
    std::replace(text.begin(), text.end(), ',', ' ');
    std::replace(text.begin(), text.end(), '-', ' ');
    std::vector<std::string> out;
    for (std::string_view w : words(text)) out.emplace_back(w);
    return out;
  };
  const auto name_words = split(fold_name_text(name));
  const auto query_words = split(fold_name_text(query));
  // A query that folds to no words finds nothing.
  if (query_words.empty()) return false;
  return std::all_of(query_words.begin(), query_words.end(), [&](const std::string& q) {
    return std::any_of(name_words.begin(), name_words.end(), [&](const std::string& w) { return w.starts_with(q); });
  });
}

}  // namespace qm::players
