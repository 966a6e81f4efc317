/*
 * Checks the name rule through outcome, which asks same_player before possible_duplicate, and
 * through expected folds, keys and search results.
 */
#include "players/name_rule.hpp"

#include <gtest/gtest.h>

namespace qm::players {
namespace {

enum class Outcome { Same, Duplicates, Different };

Outcome outcome(std::string_view a, std::string_view b) {
  if (same_player(a, b)) return Outcome::Same;
  return possible_duplicate(a, b) ? Outcome::Duplicates : Outcome::Different;
}

// Duplicates needs equal last surname words and initials, so two Carlsens with different initials
// are Different, as are "Mueller" and "Müller".
TEST(NameRule, SpellingsOfOnePlayerAndTheirNeighbours) {
  const struct {
    const char *a, *b;
    Outcome expected;
  } cases[] = {
      {"CARLSEN,Magnus", "Magnus  Carlsen", Outcome::Same},
      {"Capablanca, José Raúl", "Jose Raul Capablanca", Outcome::Same},
      {"Vachier Lagrave, Maxime", "Maxime Vachier-Lagrave", Outcome::Same},
      {"van Wely, Loek", "Loek van Wely", Outcome::Same},
      {"O'Kelly de Galway, Alberic", "Alberic OKelly de Galway", Outcome::Duplicates},
      {"Ñañez, Ægir", "nanez, aegir", Outcome::Same},
      {"Łukasz Øverby", "Overby, Lukasz", Outcome::Same},
      {"Carlsen, M.", "Carlsen, Magnus", Outcome::Duplicates},
      {"M Carlsen", "Carlsen, Magnus", Outcome::Duplicates},
      {"Ding Liren", "Ding, Liren", Outcome::Duplicates},
      {"Carlsen, Henrik", "Carlsen, Magnus", Outcome::Different},
      {"Mueller, Karl", "Müller, Karl", Outcome::Different},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(NameRule, FoldingKeepsCommaAndHyphenAndOtherScripts) {
  EXPECT_EQ(fold_name_text("  Ivanchuk ,  Vassily  "), "ivanchuk, vassily");
  EXPECT_EQ(fold_name_text("Straße-Groß (GER)"), "strasse-gross ger");
  EXPECT_EQ(fold_name_text("Непомнящий, Ян"), "непомнящии, ян");
  // The lone 0xFF byte starts no UTF-8 sequence and is copied through, while the letter before it
  // is still lower-cased.
  EXPECT_EQ(fold_name_text("D\xff" "bad"), "d\xff" "bad");
  EXPECT_EQ(name_key("Wei Yi"), (NameKey{"yi", "wei"}));
  // The walk back over particles reaches the first word, so "de" is kept as the given name.
  EXPECT_EQ(name_key("de la Paz"), (NameKey{"la paz", "de"}));
  EXPECT_EQ(name_key(""), NameKey{});
}

// Each query word must begin some word of the folded name, so "arlsen", which starts inside a
// word, fails, and an empty query finds nothing.
TEST(NameRule, SearchWordsBeginNameWords) {
  const struct {
    const char *name, *query;
    bool found;
  } cases[] = {
      {"Carlsen, Magnus", "carl mag", true},   {"José Raúl Capablanca", "jose", true}, {"Vachier-Lagrave, Maxime", "lagr", true},
      {"Carlsen, Magnus", "magnus carlsen", true}, {"Carlsen, Magnus", "arlsen", false}, {"Carlsen, Magnus", "carlsen henrik", false},
      {"Carlsen, Magnus", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(name_has_words(c.name, c.query), c.found) << c.name << " / " << c.query;
}

}  // namespace
}  // namespace qm::players
