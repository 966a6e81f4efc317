#pragma once
// Lenient comparison of a played move with the expected one.

#include <string_view>

namespace qm {

// Whether a move typed in training counts as the expected one. Annotation
// and check marks are ignored, and a piece move may leave out
// disambiguation the expected move carries ("Nd2" for "Nbd2"), never add
// disambiguation it lacks.
bool moves_match(std::string_view played_san, std::string_view expected_san);

}  // namespace qm
