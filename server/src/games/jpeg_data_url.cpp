#include "games/jpeg_data_url.hpp"

#include "auth/crypto.hpp"

namespace qm::games {

std::optional<std::string> jpeg_from_data_url(std::string_view url) {
  constexpr std::string_view Prefix = "data:image/jpeg;base64,";
  if (!url.starts_with(Prefix)) return std::nullopt;
  const std::string_view data = url.substr(Prefix.size());
  // Decoding only what can fit: four characters carry three bytes.
  if (data.size() > (MaxShareImageBytes + 2) / 3 * 4) return std::nullopt;
  auto bytes = auth::base64_decode(data);
  // Every JPEG starts with the start-of-image marker.
  if (!bytes || bytes->size() > MaxShareImageBytes || !bytes->starts_with("\xFF\xD8\xFF")) return std::nullopt;
  return bytes;
}

}  // namespace qm::games
