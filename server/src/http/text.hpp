#pragma once
// Text that reaches the database must be UTF-8 without NUL: PostgreSQL refuses the one and cuts at the other.
#include <string_view>

namespace qm::http {

bool is_valid_utf8(std::string_view s);
// Valid UTF-8 and no NUL character.
bool is_clean_text(std::string_view s);
// The longest prefix of at most `max_bytes` that does not end inside a character.
std::string_view utf8_prefix(std::string_view s, std::size_t max_bytes);

}  // namespace qm::http
