/*
 * Builds the limiter keys for failed sign-ins: a known account by its id, an unknown one by the
 * lower-cased text typed, and an address by its peer string.
 */
#include "auth/login_limit.hpp"

#include <cctype>

namespace qm::auth {

std::string login_account_key(std::optional<std::int64_t> user_id, std::string_view login) {
  if (user_id) return "login-user:" + std::to_string(*user_id);
  std::string key = "login-name:";
  for (const char c : login) key += char(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

std::string login_address_key(std::string_view peer) { return "login-ip:" + std::string(peer); }

}  // namespace qm::auth
