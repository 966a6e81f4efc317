#pragma once
// Session tokens: "header.payload.signature", Base64url, HMAC-SHA256 over the
// first two parts; the payload carries userId, iat (seconds since 1970) and gen.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm::auth {

struct TokenClaims {
  std::int64_t userId;
  std::int64_t iat;
  std::int64_t gen = 0;  // the account's session generation when issued
};

std::string issue_token(std::string_view secret, TokenClaims claims);
// None when the token is malformed or its signature does not match.
std::optional<TokenClaims> read_token(std::string_view secret, std::string_view token);

}  // namespace qm::auth
