/*
 * Checks a name against the fixed category list and derives a collection kind's category, trying
 * an explicit category first, then either repertoire side, then models.
 */
#include "training/categories.hpp"

namespace qm::training {

bool is_category(const std::string& name) {
  for (const char* c : Categories)
    if (name == c) return true;
  return false;
}

std::optional<std::string> category_of(const collections::Kind& kind) {
  if (kind.category) return kind.category;
  if (kind.repertoireWhite || kind.repertoireBlack) return "repertoire";
  if (kind.model) return "models";
  return std::nullopt;
}

}  // namespace qm::training
