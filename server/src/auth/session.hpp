#pragma once
// Who is calling: the bearer token checked against the signing secret and the account.
#include "app/app.hpp"
#include "auth/users.hpp"

namespace qm::auth {

constexpr std::int64_t TokenLifetimeSeconds = 30LL * 24 * 3600;

std::int64_t now_seconds();
std::string issue_session_token(const app::App& app, const User& u);

// The signed-in user, or ApiError 401 (no, bad or expired token) / 403 "account_suspended".
User authenticate(app::App& app, db::Connection& c, const http::Request& req);
// A user that may sign in: suspended accounts are refused with 403.
void check_not_suspended(const User& u);

// The answer of every successful sign-in.
http::Json signed_in(const app::App& app, const User& u);

}  // namespace qm::auth
