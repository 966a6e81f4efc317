#pragma once
// The board picture of a share link, sent as a data URL.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qm::games {

inline constexpr std::size_t MaxShareImageBytes = 2u << 20;

// The JPEG bytes of "data:image/jpeg;base64,…"; none when it is another type, not base64,
// not a JPEG inside, or larger than MaxShareImageBytes.
std::optional<std::string> jpeg_from_data_url(std::string_view url);

}  // namespace qm::games
