#pragma once
// When two spellings name the same player: one rule for every comparison of names.

#include <string>
#include <string_view>
#include <vector>

namespace qm::players {

// Decomposed, marks dropped, ß æ œ ø ł đ ı spelled out, lower case, apostrophes dropped, and every
// other punctuation but comma and hyphen a space; runs of spaces made one.
std::string fold_name_text(std::string_view name);

// A name as the rule compares it: its surname and given names, folded, words joined by one space
// (a hyphen counts as a space).
struct NameKey {
  std::string surname, given;
  bool operator==(const NameKey&) const = default;
};

// Surname: what comes before the comma; without one, the last word with the particles before it
// (van, von, de, der, da, du, del, la, le, ten).
NameKey name_key(std::string_view name);

// Same surname and given names: one player.
bool same_player(std::string_view a, std::string_view b);

// Not the same player, but perhaps: the same last surname word and first initial, a two-word name
// without a comma read both ways. Merged only by hand.
bool possible_duplicate(std::string_view a, std::string_view b);

// Names sharing one of these are possible duplicates ("carlsen m"): the last surname word and the
// first initial, of each reading.
std::vector<std::string> duplicate_keys(std::string_view name);

// What a searcher typed against a name: every word of the query begins a word of the name, both
// folded ("carl mag" finds "Carlsen, Magnus"; "jose" finds "José Raúl Capablanca").
bool name_has_words(std::string_view name, std::string_view query);

}  // namespace qm::players
