#pragma once
// Session tokens: "header.payload.signature", Base64url, HMAC-SHA256 over the
// first two parts; the payload carries userId and iat (seconds since 1970).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm::auth {

struct TokenClaims {
  std::int64_t userId;
  std::int64_t iat;
};

std::string issue_token(std::string_view secret, TokenClaims claims);
// None when the token is malformed or its signature does not match.
std::optional<TokenClaims> read_token(std::string_view secret, std::string_view token);

}  // namespace qm::auth
