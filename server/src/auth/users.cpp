/*
 * Reads account rows into User values, renders them as JSON, and creates new accounts with a
 * unique user name. Every query selects the same Columns list, and read_user decodes it by
 * position, so the two must change together. create_user first collects the taken names that share
 * the base and picks a free suffix. It then inserts the row and reloads it through load_user.
 */
#include "auth/users.hpp"

namespace qm::auth {

namespace {

// The column order is the index order that read_user uses. The two IS NOT NULL tests expose only
// whether a password or an avatar exists, never the values.
constexpr const char* Columns =
    "id, username, email, display_name, email_verified, is_system_admin, suspended, onboarding_pending, language, "
    "password_hash IS NOT NULL, avatar IS NOT NULL, token_generation";

User read_user(const db::Result& r, int row) {
  User u;
  u.id = r.int64(row, 0);
  u.username = r.text(row, 1);
  u.email = r.opt_text(row, 2);
  u.displayName = r.text(row, 3);
  u.emailVerified = r.boolean(row, 4);
  u.isSystemAdmin = r.boolean(row, 5);
  u.suspended = r.boolean(row, 6);
  u.onboardingPending = r.boolean(row, 7);
  u.language = r.text(row, 8);
  u.hasPassword = r.boolean(row, 9);
  u.hasAvatar = r.boolean(row, 10);
  u.tokenGeneration = r.int64(row, 11);
  return u;
}

}  // namespace

// The id is sent as a string, and suspended and tokenGeneration are left out of the JSON.
http::Json user_json(const User& u) {
  return {{"id", std::to_string(u.id)},
          {"username", u.username},
          {"displayName", u.displayName},
          {"email", u.email ? http::Json(*u.email) : http::Json(nullptr)},
          {"emailVerified", u.emailVerified},
          {"isSystemAdmin", u.isSystemAdmin},
          {"onboardingPending", u.onboardingPending},
          {"language", u.language},
          {"hasPassword", u.hasPassword},
          {"hasAvatar", u.hasAvatar}};
}

std::optional<User> load_user(db::Connection& c, std::int64_t id) {
  auto r = c.exec(std::string("SELECT ") + Columns + " FROM users WHERE id = $1", {std::to_string(id)});
  if (!r.rows()) return std::nullopt;
  return read_user(r, 0);
}

std::optional<User> find_user_by_login(db::Connection& c, const std::string& login) {
  // When the login matches one account's user name and another account's e-mail, ORDER BY puts the
  // user-name match first and LIMIT 1 keeps only that one.
  auto r = c.exec(std::string("SELECT ") + Columns +
                      " FROM users WHERE lower(username) = lower($1) OR lower(email) = lower($1) "
                      "ORDER BY lower(username) = lower($1) DESC LIMIT 1",
                  {login});
  if (!r.rows()) return std::nullopt;
  return read_user(r, 0);
}

std::optional<std::string> password_hash(db::Connection& c, std::int64_t id) {
  auto r = c.exec("SELECT password_hash FROM users WHERE id = $1", {std::to_string(id)});
  // Gives none both when no row exists and when the stored hash is NULL.
  return r.rows() ? r.opt_text(0, 0) : std::nullopt;
}

User create_user(db::Connection& c, const NewUser& n) {
  // The first free name among base, base2, base3, ...
  auto taken = c.exec("SELECT lower(username) FROM users WHERE lower(username) LIKE lower($1) || '%'", {n.usernameBase});
  // A "_" in the base acts as a LIKE wildcard and only fetches extra names; the exact comparison
  // in the loop decides. Example: base "ana" with "ana" and "ana2" taken gives "ana3".
  std::string username = n.usernameBase;
  for (int suffix = 2;; ++suffix) {
    bool clash = false;
    for (int i = 0; i < taken.rows() && !clash; ++i) clash = taken.text(i, 0) == username;
    if (!clash) break;
    username = n.usernameBase + std::to_string(suffix);
  }
  auto r = c.exec(
      "INSERT INTO users (username, email, display_name, password_hash, language, email_verified, cloud_url, cloud_user_id) "
      "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) RETURNING id",
      {username, n.email, n.displayName, n.passwordHash, n.language, n.emailVerified ? "true" : "false", n.cloudUrl,
       n.cloudUserId ? db::Param(std::to_string(*n.cloudUserId)) : std::nullopt});
  // Reloading returns the column defaults that the database sets, such as token_generation and the
  // flags not given here.
  return *load_user(c, r.int64(0, 0));
}

std::string username_base(const std::string& text) {
  std::string out;
  for (char ch : text) {
    char c = char(std::tolower(static_cast<unsigned char>(ch)));
    // Bytes outside ASCII never pass this filter, so "José Pérez" becomes "josprez".
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-') out += c;
    if (out.size() == 30) break;
  }
  return out.empty() ? "user" : out;
}

bool plausible_email(const std::string& email) {
  size_t at = email.find('@');
  if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
  size_t dot = email.find('.', at);
  if (dot == std::string::npos || dot == at + 1 || dot + 1 >= email.size()) return false;
  for (char c : email)
    if (c <= ' ' || c == '<' || c == '>' || c == ',' || c == ';') return false;
  return email.size() <= 254;
}

bool is_language(const std::string& lang) {
  for (const char* l : Languages)
    if (lang == l) return true;
  return false;
}

}  // namespace qm::auth
