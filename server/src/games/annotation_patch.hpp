#pragma once
// The body of an annotate call read into the core's patch; anything malformed is refused whole (400).
#include "game/node_ops.hpp"
#include "http/message.hpp"

namespace qm::games {

inline constexpr std::size_t MaxCommentBytes = 20000;
inline constexpr int MaxClockSeconds = 100 * 86400;  // correspondence clocks run for weeks

AnnotationPatch annotation_patch(const http::Json& body);

}  // namespace qm::games
