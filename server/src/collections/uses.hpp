#pragma once
// What a collection is for: its uses, and the kind flags and category they give.
#include <optional>
#include <string>
#include <vector>

#include "http/message.hpp"

namespace qm::collections {

// In display order; stored lists keep this order.
constexpr const char* Uses[] = {"reference", "repertoire_white", "repertoire_black", "my_games", "model", "training",
                                "calculation", "tactics", "strategy", "endgames", "lesson"};

// A JSON list of known uses, deduplicated and put in display order; 400 for anything else.
std::vector<std::string> parse_uses(const http::Json& value, const char* field);

bool has_use(const std::vector<std::string>& uses, const std::string& use);

struct Kind {
  bool repertoireWhite = false, repertoireBlack = false, reference = false, myGames = false, model = false;
  std::optional<std::string> category;  // the exercise use
  // Only these can take part in training.
  bool trainable() const { return repertoireWhite || repertoireBlack || model || category.has_value(); }
};

Kind kind_of(const std::vector<std::string>& uses);

// The user's own uses when they set any, else the collection's.
const std::vector<std::string>& effective_uses(const std::vector<std::string>& defined, const std::vector<std::string>& own);

}  // namespace qm::collections
