#pragma once
// Which of the five time controls a game was played at, for the task preferences.
#include <optional>
#include <string_view>

namespace qm::repertoire {

enum class TimeClass { Classical, Rapid, Blitz, Bullet, Unknown };
constexpr const char* TimeClassNames[] = {"classical", "rapid", "blitz", "bullet", "unknown"};

// The stored speed first, then the TimeControl tag, then words in the event's name.
TimeClass time_class(std::optional<std::string_view> game_type, std::optional<std::string_view> time_control,
                     std::optional<std::string_view> event);

}  // namespace qm::repertoire
