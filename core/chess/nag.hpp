#pragma once
// Numeric annotation glyphs: glyphs, storage slots and editing.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace qm {

// A node stores up to three NAGs: quality in nag, evaluation in nag2,
// anything else in nag3.
enum class NagClass { Quality, Evaluation, Symbol };

// Editing has only two slots: every non-quality NAG goes to evaluation.
NagClass nag_class(int nag);

// Where a NAG read from PGN is stored.
NagClass nag_storage_class(int nag);

std::optional<std::string_view> nag_glyph(int nag);

// Move-quality glyphs written straight after SAN ("e4!?").
std::optional<int> suffix_nag(std::string_view glyph);
std::pair<std::string_view, std::optional<int>> split_suffix(std::string_view token);

struct NagPair {
  std::optional<int> quality, evaluation;
};

// Reads the nag and nag2 slots as quality and evaluation, whichever slot
// each one happens to be stored in.
NagPair split_nags(std::optional<int> nag, std::optional<int> nag2);

// Sets n in its slot, or clears it when already set. The result is written
// back as nag = quality, nag2 = evaluation.
NagPair toggle_nag(std::optional<int> nag, std::optional<int> nag2, int n);

// NAG choices offered by the editor.
struct EvaluationGroup {
  std::array<int, 3> nags;
  int preferred;
};

inline constexpr std::array<int, 6> QualityNags{1, 2, 3, 4, 5, 6};
inline constexpr EvaluationGroup EvalWhite{{14, 16, 18}, 16};
inline constexpr EvaluationGroup EvalEqual{{10, 13, 44}, 10};
inline constexpr EvaluationGroup EvalBlack{{15, 17, 19}, 17};
inline constexpr std::array<int, 8> SymbolNags{36, 40, 32, 132, 140, 141, 7, 147};

}  // namespace qm
