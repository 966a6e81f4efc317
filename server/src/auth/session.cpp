/*
 * Issues session tokens and turns a request's bearer token back into a signed-in user.
 * authenticate checks, in order, that a token is present, that its signature and shape are valid,
 * its age, that the account exists, the token generation, and suspension. Each failure ends the
 * request through http::fail.
 */
#include "auth/session.hpp"

#include <chrono>

#include "auth/token.hpp"

namespace qm::auth {

std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string issue_session_token(const app::App& app, const User& u) {
  return issue_token(app.token_secret, {u.id, now_seconds(), u.tokenGeneration});
}

void check_not_suspended(const User& u) {
  if (u.suspended) http::fail(403, "account_suspended", "This account is suspended.");
}

User authenticate(app::App& app, db::Connection& c, const http::Request& req) {
  auto token = req.bearer_token();
  if (!token) http::fail(401, "unauthorized", "Sign in first.");
  auto claims = read_token(app.token_secret, *token);
  if (!claims) http::fail(401, "invalid_token", "The session is not valid. Sign in again.");
  std::int64_t now = now_seconds();
  // A token with iat 1000 passes until now exceeds 1000 + 2,592,000, which is 30 days later.
  if (claims->iat + TokenLifetimeSeconds < now) http::fail(401, "invalid_token", "The session has expired. Sign in again.");
  auto user = load_user(c, claims->userId);
  // Raising an account's token_generation makes every token issued before the change fail here.
  if (!user || claims->gen != user->tokenGeneration) http::fail(401, "invalid_token", "The session is not valid. Sign in again.");
  check_not_suspended(*user);
  return *user;
}

http::Json signed_in(const app::App& app, const User& u) {
  return {{"token", issue_session_token(app, u)}, {"user", user_json(u)}};
}

}  // namespace qm::auth
