/*
 * Issues and redeems single-use account tokens. The raw token is random and goes only into the
 * mailed link, while the table stores its SHA-256 hex with a purpose and an expiry. A reset token
 * lasts an hour and a verify token seven days. Redeeming marks the row used in the same statement
 * that finds it.
 */
#include "auth/account_tokens.hpp"

#include "auth/crypto.hpp"

namespace qm::auth {

void mail_account_token(const app::App& app, db::Connection& c, const User& u, MailKind kind, const std::string& language) {
  // An account without an e-mail address gets no token and no mail.
  if (!u.email) return;
  bool reset = kind == MailKind::ResetPassword;
  std::string token = random_base64url(32);
  c.exec("INSERT INTO account_tokens (token_hash, user_id, purpose, expires_at) VALUES ($1, $2, $3, now() + $4::interval)",
         {sha256_hex(token), std::to_string(u.id), reset ? "reset" : "verify", reset ? "1 hour" : "7 days"});
  std::string base = app.settings.get("QM_PUBLIC_URL", "http://localhost:3199");
  while (!base.empty() && base.back() == '/') base.pop_back();
  std::string link = base + (reset ? "/reset-password?token=" : "/verify-email?token=") + token;
  // The language passed in wins when it is a known language; otherwise the user's stored language
  // is used.
  queue_mail(c, *u.email, account_mail(kind, is_language(language) ? language : u.language, link));
}

std::optional<std::int64_t> redeem_account_token(db::Connection& c, const std::string& token, const std::string& purpose) {
  // One UPDATE both checks and consumes the token, so a second redeem finds used_at set and yields
  // none.
  auto r = c.exec("UPDATE account_tokens SET used_at = now() WHERE token_hash = $1 AND purpose = $2 AND used_at IS NULL "
                  "AND expires_at > now() RETURNING user_id",
                  {sha256_hex(token), purpose});
  if (!r.rows()) return std::nullopt;
  return r.int64(0, 0);
}

}  // namespace qm::auth
