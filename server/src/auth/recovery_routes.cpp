// Forgotten passwords and e-mail confirmation.
#include "auth/account_tokens.hpp"
#include "auth/crypto.hpp"
#include "auth/routes.hpp"
#include "auth/session.hpp"
#include "http/fields.hpp"

namespace qm::auth {

namespace {
using std::chrono::hours;

// The only rule is a size() of at least 8, counted in bytes.
void check_password_strength(const std::string& password) {
  if (password.size() < 8) http::fail(400, "weak_password", "The password needs at least 8 characters.");
}
}  // namespace

void add_recovery_routes(app::App& app) {
  app.router.add("POST", "/api/auth/forgot", [&app](http::Request& req) {
    http::Json body = req.json();
    std::string login = http::string_or_empty(body, "login", 320);
    std::string lang = http::string_or_empty(body, "lang", 10);
    if (login.empty()) http::fail(400, "missing_credentials", "Enter your user name or e-mail.");
    // Two limits apply: 3 per hour for the login exactly as typed (case-sensitive) and 20 per hour
    // from one peer. If the first passes and the second refuses, the first attempt still stays
    // counted.
    if (!app.limiter.allow("forgot:" + login, 3, hours(1)) || !app.allow_from_peer(req, "forgot", 20, hours(1)))
      http::fail(429, "rate_limited", "Too many requests. Wait a while and try again.");
    bool mailed = app.db.transaction([&](db::Connection& c) {
      auto u = find_user_by_login(c, login);
      // Unknown names, accounts without an e-mail and suspended accounts get no message; the reply
      // then says mail false.
      if (!u || !u->email || u->suspended) return false;
      mail_account_token(app, c, *u, MailKind::ResetPassword, lang);
      return true;
    });
    return http::Response::json({{"mail", mailed}});
  });

  app.router.add("POST", "/api/auth/reset", [&app](http::Request& req) {
    http::Json body = req.json();
    std::string token = http::string_or_empty(body, "token", 200);
    std::string password = http::string_or_empty(body, "password", 1024, false);
    check_password_strength(password);
    // Hashing before the transaction keeps the slow Argon2id work off the database connection. It
    // runs even when the token turns out to be bad.
    std::string hash = hash_password(password);
    bool ok = app.db.transaction([&](db::Connection& c) {
      // An empty result means the token did not redeem, and the transaction returns false without
      // changing the user.
      auto user_id = redeem_account_token(c, token, "reset");
      if (!user_id) return false;
      // Every session opened before the reset ends with it.
      c.exec("UPDATE users SET password_hash = $2, token_generation = token_generation + 1, email_verified = true WHERE id = $1",
             {std::to_string(*user_id), hash});
      return true;
    });
    // Every token that fails to redeem gets this same answer.
    if (!ok) http::fail(400, "invalid_token", "This link is not valid any more. Ask for a new one.");
    return http::Response::json({{"ok", true}});
  });

  app.router.add("POST", "/api/auth/verify-email", [&app](http::Request& req) {
    http::Json body = req.json();
    std::string token = http::string_or_empty(body, "token", 200);
    bool ok = app.db.transaction([&](db::Connection& c) {
      auto user_id = redeem_account_token(c, token, "verify");
      if (user_id) c.exec("UPDATE users SET email_verified = true WHERE id = $1", {std::to_string(*user_id)});
      return user_id.has_value();
    });
    if (!ok) http::fail(400, "invalid_token", "This link is not valid any more. Ask for a new one.");
    return http::Response::json({{"ok", true}});
  });

  app.router.add("POST", "/api/auth/verify-email/resend", [&app](http::Request& req) {
    http::Json body = req.json();
    std::string lang = http::string_or_empty(body, "lang", 10);
    bool sent = app.db.transaction([&](db::Connection& c) {
      User u = authenticate(app, c, req);
      // Returns false rather than an error when there is nothing to confirm. The limit is counted
      // only for accounts that would get a message.
      if (u.emailVerified || !u.email) return false;
      // Five per hour per account. The 429 thrown here also aborts the transaction.
      if (!app.limiter.allow("verify:" + std::to_string(u.id), 5, hours(1)))
        http::fail(429, "rate_limited", "Too many requests. Wait a while and try again.");
      mail_account_token(app, c, u, MailKind::VerifyEmail, lang);
      return true;
    });
    // ok is always true here; mail tells whether a message was queued.
    return http::Response::json({{"ok", true}, {"mail", sent}});
  });
}

}  // namespace qm::auth
