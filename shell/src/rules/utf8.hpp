#pragma once
// UTF-8 read leniently: whatever a process prints or a header carries becomes valid text.
#include <string>
#include <string_view>

namespace qm::shell {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Code points of `bytes`; each maximal invalid subsequence becomes one U+FFFD.
std::u32string decode_utf8(std::string_view bytes);
std::string encode_utf8(std::u32string_view text);
// `bytes` with invalid sequences replaced, so it can go into JSON.
std::string valid_utf8(std::string_view bytes);

}  // namespace qm::shell
