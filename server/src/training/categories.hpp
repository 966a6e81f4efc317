#pragma once
// The training categories, in the order every list shows them.
#include <optional>
#include <string>

#include "collections/uses.hpp"

namespace qm::training {

constexpr const char* Categories[] = {"repertoire", "models", "endgames", "tactics", "calculation", "strategy", "analysis"};

bool is_category(const std::string& name);

// The exercise category, else "repertoire" for either repertoire side, else "models"; none for
// collections that are not trained ("analysis" is work on own games, never a collection's).
std::optional<std::string> category_of(const collections::Kind& kind);

}  // namespace qm::training
