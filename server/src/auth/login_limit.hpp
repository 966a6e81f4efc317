#pragma once
// Which counters a failed sign-in adds to.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm::auth {

// The account tried: its id when the name or e-mail typed is known, so that both count as one;
// else the text typed, in any case.
std::string login_account_key(std::optional<std::int64_t> user_id, std::string_view login);
std::string login_address_key(std::string_view peer);

}  // namespace qm::auth
