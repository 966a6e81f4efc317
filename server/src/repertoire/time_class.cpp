/*
 * Decides a game's TimeClass from up to three optional clues, taking the first that gives an
 * answer. The game type is matched as a single word, the time control by its estimated seconds,
 * and the event by the words of its folded name; Unknown results when none of them answers. named
 * maps speed words to classes for both the first and the third step.
 */
#include "repertoire/time_class.hpp"

#include <string>

#include "players/name_rule.hpp"
#include "positions/game_facts.hpp"

namespace qm::repertoire {

namespace {

// Words are compared exactly, so the game type must arrive in this lower-case spelling, since it
// is not folded here.
std::optional<TimeClass> named(std::string_view word) {
  if (word == "classical" || word == "standard" || word == "correspondence") return TimeClass::Classical;
  if (word == "rapid") return TimeClass::Rapid;
  if (word == "blitz") return TimeClass::Blitz;
  if (word == "bullet" || word == "ultrabullet" || word == "hyperbullet") return TimeClass::Bullet;
  return std::nullopt;
}

}  // namespace

TimeClass time_class(std::optional<std::string_view> game_type, std::optional<std::string_view> time_control,
                     std::optional<std::string_view> event) {
  if (game_type)
    if (auto c = named(*game_type)) return *c;
  if (time_control)
    if (const auto seconds = positions::estimated_seconds(*time_control)) {
      // Each bound is exclusive: 179 seconds gives Bullet, 180 and 300 give Blitz, 600 gives Rapid
      // and 3600 gives Classical.
      if (*seconds < 180) return TimeClass::Bullet;
      if (*seconds < 600) return TimeClass::Blitz;
      if (*seconds < 3600) return TimeClass::Rapid;
      return TimeClass::Classical;
    }
  if (event) {
    const std::string folded = players::fold_name_text(*event);
    std::size_t at = 0;
    while (at < folded.size()) {
      // The name is split at spaces, commas and hyphens, and the first word that names a speed
      // decides. Empty pieces between adjacent separators match nothing and are passed over.
      std::size_t end = folded.find_first_of(" ,-", at);
      if (end == std::string::npos) end = folded.size();
      if (auto c = named(std::string_view(folded).substr(at, end - at))) return *c;
      at = end + 1;
    }
  }
  return TimeClass::Unknown;
}

}  // namespace qm::repertoire
