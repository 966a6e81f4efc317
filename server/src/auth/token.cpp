/*
 * Builds and checks HMAC-signed session tokens of three Base64url parts. issue_token signs the
 * fixed header and the JSON payload together. read_token splits on exactly two dots and verifies
 * the signature before it reads the content. It then requires the exact header and integer claims.
 */
#include "auth/token.hpp"

#include <nlohmann/json.hpp>

#include "auth/crypto.hpp"

namespace qm::auth {

namespace {
// read_token compares the first part byte for byte with this encoding, so it accepts only tokens
// that carry exactly this header.
const std::string Header = base64url_encode(R"({"alg":"HS256","typ":"JWT"})");
}

std::string issue_token(std::string_view secret, TokenClaims claims) {
  nlohmann::json payload = {{"userId", claims.userId}, {"iat", claims.iat}, {"gen", claims.gen}};
  std::string signed_part = Header + "." + base64url_encode(payload.dump());
  return signed_part + "." + base64url_encode(hmac_sha256(secret, signed_part));
}

std::optional<TokenClaims> read_token(std::string_view secret, std::string_view token) {
  size_t a = token.find('.');
  // Example: "h.p.s" gives a = 1 and b = 3, while "h.p" and "h.p.s.x" both yield none in the next
  // check.
  size_t b = a == std::string_view::npos ? a : token.find('.', a + 1);
  if (b == std::string_view::npos || token.find('.', b + 1) != std::string_view::npos) return std::nullopt;
  std::string_view signed_part = token.substr(0, b);
  auto signature = base64url_decode(token.substr(b + 1));
  if (!signature || !constant_time_equal(*signature, hmac_sha256(secret, signed_part))) return std::nullopt;
  if (token.substr(0, a) != Header) return std::nullopt;
  auto payload = base64url_decode(token.substr(a + 1, b - a - 1));
  if (!payload) return std::nullopt;
  // Parsing without exceptions gives a discarded value on bad JSON, and the is_object test rejects
  // that value.
  auto json = nlohmann::json::parse(*payload, nullptr, false);
  if (!json.is_object() || !json.contains("userId") || !json.contains("iat")) return std::nullopt;
  if (!json["userId"].is_number_integer() || !json["iat"].is_number_integer()) return std::nullopt;
  // A "gen" that is present but not an integer becomes -1, and the next check rejects it, as it
  // does any negative value.
  std::int64_t gen = json.value("gen", nlohmann::json(0)).is_number_integer() ? json["gen"].get<std::int64_t>() : -1;
  if (gen < 0) return std::nullopt;
  return TokenClaims{json["userId"].get<std::int64_t>(), json["iat"].get<std::int64_t>(), gen};
}

}  // namespace qm::auth
