#pragma once
// Hashes, random values and encodings used by sign-in and tokens.
#include <optional>
#include <string>
#include <string_view>

namespace qm::auth {

std::string random_hex(std::size_t bytes);
std::string random_base64url(std::size_t bytes);
// A version-4 UUID in its usual lower-case text form.
std::string random_uuid();
std::string sha256_hex(std::string_view data);
std::string hmac_sha256(std::string_view key, std::string_view data);  // raw 32 bytes
std::string base64url_encode(std::string_view data);
std::optional<std::string> base64url_decode(std::string_view text);
std::optional<std::string> base64_decode(std::string_view text);  // standard alphabet with padding
bool constant_time_equal(std::string_view a, std::string_view b);

// Argon2id in libsodium's self-describing string form.
std::string hash_password(std::string_view password);
bool verify_password(const std::string& hash, std::string_view password);

}  // namespace qm::auth
