/*
 * Maps numeric annotation glyphs to display glyphs and to the slots a node stores them in, and
 * edits the two slots the editor exposes. The quality NAGs also act as move suffixes read straight
 * off SAN text. split_nags and toggle_nag treat the nag and nag2 values as a quality and
 * evaluation pair.
 */
#include "chess/nag.hpp"

namespace qm {

namespace {

constexpr std::pair<std::string_view, int> Suffixes[] = {
    // Two-character glyphs first, so "!!" is not read as "!" twice.
    {"!!", 3}, {"??", 4}, {"!?", 5}, {"?!", 6}, {"!", 1}, {"?", 2},
};

// These are exactly the values listed in Suffixes.
bool is_quality(int nag) { return nag >= 1 && nag <= 6; }

}  // namespace

NagClass nag_class(int nag) { return is_quality(nag) ? NagClass::Quality : NagClass::Evaluation; }

NagClass nag_storage_class(int nag) {
  if (is_quality(nag)) return NagClass::Quality;
  // Storage keeps a third class for everything outside quality, 10 to 21, 44 and 45; nag_class
  // folds that class into evaluation.
  if ((nag >= 10 && nag <= 21) || nag == 44 || nag == 45) return NagClass::Evaluation;
  return NagClass::Symbol;
}

std::optional<std::string_view> nag_glyph(int nag) {
  switch (nag) {
    case 1: return "!";
    case 2: return "?";
    case 3: return "!!";
    case 4: return "??";
    case 5: return "!?";
    case 6: return "?!";
    case 7: return "□";
    case 10: return "=";
    case 13: return "∞";
    case 14: return "⩲";
    case 15: return "⩱";
    case 16: return "±";
    case 17: return "∓";
    case 18: return "+\u2212";
    case 19: return "\u2212+";
    case 22:
    case 23: return "⨀";
    case 32:
    case 33: return "⟳";
    case 36:
    case 37: return "↑";
    case 40:
    case 41: return "→";
    case 44: return "=/∞";
    case 45: return "∞/=";
    case 132:
    case 133: return "⇆";
    case 140: return "△";
    case 141: return "∇";
    case 142: return "⌓";
    case 146: return "N";
    case 147: return "×";
    default: return std::nullopt;
  }
}

std::optional<int> suffix_nag(std::string_view glyph) {
  for (const auto& [text, nag] : Suffixes)
    if (glyph == text) return nag;
  return std::nullopt;
}

std::pair<std::string_view, std::optional<int>> split_suffix(std::string_view token) {
  for (const auto& [text, nag] : Suffixes)
    if (token.ends_with(text)) return {token.substr(0, token.size() - text.size()), nag};
  return {token, std::nullopt};
}

NagPair split_nags(std::optional<int> nag, std::optional<int> nag2) {
  NagPair pair;
  for (const std::optional<int>& stored : {nag, nag2}) {
    if (!stored) continue;
    // The first value of each class wins. For example, nag 1 with nag2 2 gives quality 1 and no
    // evaluation.
    std::optional<int>& slot = is_quality(*stored) ? pair.quality : pair.evaluation;
    if (!slot) slot = stored;
  }
  return pair;
}

NagPair toggle_nag(std::optional<int> nag, std::optional<int> nag2, int n) {
  NagPair pair = split_nags(nag, nag2);
  std::optional<int>& slot = nag_class(n) == NagClass::Quality ? pair.quality : pair.evaluation;
  // The slot is cleared only when it already holds n; any other value of that class is replaced.
  if (slot == n)
    slot.reset();
  else
    slot = n;
  return pair;
}

}  // namespace qm
