#pragma once
// Single-use tokens mailed for password resets and e-mail confirmation.
#include <cstdint>
#include <optional>
#include <string>

#include "app/app.hpp"
#include "auth/mail.hpp"
#include "auth/users.hpp"

namespace qm::auth {

// Makes a token for `purpose` ("reset" or "verify") and queues the message carrying its link.
void mail_account_token(const app::App& app, db::Connection& c, const User& u, MailKind kind, const std::string& language);
// Uses up a valid token: the user's id, or none when it is unknown, used or expired.
std::optional<std::int64_t> redeem_account_token(db::Connection& c, const std::string& token, const std::string& purpose);

}  // namespace qm::auth
