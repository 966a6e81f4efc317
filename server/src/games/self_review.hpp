#pragma once
// A player's answers to the self-review checklist of one game.
#include "http/message.hpp"

namespace qm::games {

inline constexpr std::size_t MaxReviewItems = 100;
inline constexpr std::size_t MaxAnswerText = 5000;

// The answers as stored: item id → {text, done, choice, choices} with empty members and empty items
// left out. 400 for anything that is not an object of such objects, or is too large.
http::Json clean_answers(const http::Json& answers);

}  // namespace qm::games
