#pragma once
// Bytes of a PGN file to UTF-8 text. Old files are often Windows-1252, and
// nothing in them says so: bytes that are not valid UTF-8 are taken as such.

#include <string>
#include <string_view>

namespace qm {

// UTF-8 without a leading byte-order mark; Windows-1252 when the bytes are
// not valid UTF-8.
std::string decode_pgn_bytes(std::string_view bytes);

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// Every byte is a character; the five bytes the code page leaves undefined
// become the C1 controls of the same value.
std::string windows1252_to_utf8(std::string_view bytes);

}  // namespace qm
