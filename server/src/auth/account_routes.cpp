// Creating, describing and deleting accounts.
#include "auth/account_tokens.hpp"
#include "auth/crypto.hpp"
#include "auth/routes.hpp"
#include "auth/session.hpp"
#include "http/fields.hpp"

namespace qm::auth {

namespace {

// Limit on the decoded image bytes; the base64 field may be up to twice this long to allow for
// encoding growth and the data-URL prefix.
constexpr size_t AvatarLimit = 1 << 20;
// Measured on the profile's serialized JSON text.
constexpr size_t ProfileLimit = 16 * 1024;

http::Json profile_json(db::Connection& c, const User& u) {
  http::Json out = user_json(u);
  auto r = c.exec("SELECT profile::text FROM users WHERE id = $1", {std::to_string(u.id)});
  out["profile"] = http::Json::parse(r.text(0, 0));
  return out;
}

// The image type named by a data URL, checked against the bytes themselves.
std::optional<std::string> image_type(const std::string& declared, const std::string& bytes) {
  // compare on a shorter string just reports a mismatch, so short inputs fail the JPEG and PNG
  // checks without throwing.
  auto starts = [&](std::string_view magic) { return bytes.compare(0, magic.size(), magic) == 0; };
  if (declared == "image/jpeg" && starts("\xFF\xD8\xFF")) return declared;
  if (declared == "image/png" && starts("\x89PNG\r\n\x1A\n")) return declared;
  // The size check comes first because compare at offset 8 throws std::out_of_range when the
  // string is shorter than 8 bytes.
  if (declared == "image/webp" && bytes.size() > 12 && starts("RIFF") && bytes.compare(8, 4, "WEBP") == 0) return declared;
  return std::nullopt;
}

}  // namespace

void add_account_routes(app::App& app) {
  app.router.add("POST", "/api/auth/register", [&app](http::Request& req) {
    http::Json body = req.json();
    std::string name = http::string_or_empty(body, "name", 100);
    std::string email = http::string_or_empty(body, "email", 254);
    std::string password = http::string_or_empty(body, "password", 1024, false);
    std::string website = http::string_or_empty(body, "website", 1000);
    std::string lang = http::string_or_empty(body, "lang", 10);
    // The rate check runs before any field is validated.
    if (!app.allow_from_peer(req, "register", 10, std::chrono::hours(1)))
      http::fail(429, "rate_limited", "Too many registrations from here. Wait a while and try again.");
    // People never see the website field; only robots fill it in.
    if (!website.empty()) http::fail(400, "rejected", "The registration was refused.");
    if (name.empty()) http::fail(400, "missing_name", "Enter your name.");
    if (!plausible_email(email)) http::fail(400, "invalid_email", "Enter a valid e-mail address.");
    if (password.size() < 8) http::fail(400, "weak_password", "The password needs at least 8 characters.");
    // The costly password hash is computed before the transaction opens, so it does not hold a
    // database connection.
    std::string hash = hash_password(password);
    User user = app.db.transaction([&](db::Connection& c) {
      // Compared with lower() on both sides, so addresses differing only in case count as taken.
      if (c.exec("SELECT 1 FROM users WHERE lower(email) = lower($1)", {email}).rows())
        http::fail(409, "email_taken", "An account with this e-mail address already exists.");
      NewUser n;
      n.usernameBase = username_base(email.substr(0, email.find('@')));
      n.email = email;
      n.displayName = name;
      n.passwordHash = hash;
      if (is_language(lang)) n.language = lang;
      User u = create_user(c, n);
      // The verification token and its mail are queued in the same transaction as the new user.
      mail_account_token(app, c, u, MailKind::VerifyEmail, lang);
      return u;
    });
    return http::Response::json({{"ok", true}, {"user", user_json(user)}}, 201);
  });

  app.router.add("GET", "/api/auth/profile", [&app](http::Request& req) {
    return http::Response::json(app.db.transaction([&](db::Connection& c) { return profile_json(c, authenticate(app, c, req)); }));
  });

  app.router.add("PATCH", "/api/auth/profile", [&app](http::Request& req) {
    http::Json body = req.json();
    auto display_name = http::opt_string(body, "displayName", 100);
    auto language = http::opt_string(body, "language", 10);
    auto onboarding = http::opt_bool(body, "onboardingPending");
    if (language && !is_language(*language)) http::fail(400, "bad_request", "Unknown language.");
    http::Json profile = body.value("profile", http::Json());
    if (!profile.is_null() && (!profile.is_object() || profile.dump().size() > ProfileLimit))
      http::fail(400, "bad_request", "The field 'profile' must be an object of at most 16 KB.");
    return http::Response::json(app.db.transaction([&](db::Connection& c) {
      User u = authenticate(app, c, req);
      std::string id = std::to_string(u.id);
      // coalesce keeps the stored value wherever a parameter is null, so omitted fields stay
      // unchanged; the flag travels as "true"/"false" text and is cast to boolean.
      c.exec("UPDATE users SET display_name = coalesce($2, display_name), language = coalesce($3, language), "
             "onboarding_pending = coalesce($4::boolean, onboarding_pending) WHERE id = $1",
             {id, display_name, language, onboarding ? db::Param(*onboarding ? "true" : "false") : std::nullopt});
      // Profile keys merge; a null value removes its key.
      if (profile.is_object())
        c.exec("UPDATE users SET profile = jsonb_strip_nulls(profile || $2::jsonb) WHERE id = $1", {id, profile.dump()});
      // The user is reloaded after the updates so the answer shows the stored values.
      return profile_json(c, *load_user(c, u.id));
    }));
  });

  app.router.add("GET", "/api/auth/avatar", [&app](http::Request& req) {
    auto image = app.db.transaction([&](db::Connection& c) {
      User u = authenticate(app, c, req);
      auto r = c.exec("SELECT avatar, avatar_type FROM users WHERE id = $1 AND avatar IS NOT NULL", {std::to_string(u.id)});
      return r.rows() ? std::optional(std::make_pair(r.bytes(0, 0), r.text(0, 1))) : std::nullopt;
    });
    if (!image) http::fail(404, "not_found", "No avatar.");
    http::Response r;
    r.content_type = image->second;
    r.body = std::move(image->first);
    return r;
  });

  app.router.add("PUT", "/api/auth/avatar", [&app](http::Request& req) {
    http::Json body = req.json();
    std::string data = http::string_or_empty(body, "image", 2 * AvatarLimit);
    const size_t comma = data.find(',');
    const std::string_view prefix = std::string_view(data).substr(0, comma);
    // The prefix must be "data:" plus a type plus ";base64"; those two parts alone take 12
    // characters.
    if (comma == std::string::npos || !prefix.starts_with("data:") || !prefix.ends_with(";base64") || prefix.size() < 12)
      http::fail(400, "bad_request", "The image must be a base64 data URL.");
    // For example, "data:image/png;base64" is 21 characters, so substr(5, 9) yields "image/png".
    std::string declared(prefix.substr(5, prefix.size() - 12));
    // base64_decode skips spaces, CRs and LFs, so line-wrapped data is accepted.
    auto bytes = base64_decode(std::string_view(data).substr(comma + 1));
    if (!bytes || bytes->empty()) http::fail(400, "bad_request", "The image data is not valid base64.");
    if (bytes->size() > AvatarLimit) http::fail(413, "payload_too_large", "The image is larger than 1 MB.");
    // The declared type must match the leading bytes; a PNG labelled image/jpeg is refused.
    auto type = image_type(declared, *bytes);
    if (!type) http::fail(400, "bad_request", "The image must be a JPEG, PNG or WebP picture.");
    app.db.transaction([&](db::Connection& c) {
      User u = authenticate(app, c, req);
      // bytea in hex form keeps the parameter plain text.
      static const char* digits = "0123456789abcdef";
      std::string hex = "\\x";
      // Each byte becomes two lowercase hex digits after "\x"; for example, bytes FF D8 give
      // "\xffd8".
      for (unsigned char ch : *bytes) hex += digits[ch >> 4], hex += digits[ch & 15];
      c.exec("UPDATE users SET avatar = $2::bytea, avatar_type = $3 WHERE id = $1", {std::to_string(u.id), hex, *type});
    });
    return http::Response::json({{"ok", true}});
  });

  app.router.add("DELETE", "/api/auth/avatar", [&app](http::Request& req) {
    app.db.transaction([&](db::Connection& c) {
      User u = authenticate(app, c, req);
      c.exec("UPDATE users SET avatar = NULL, avatar_type = NULL WHERE id = $1", {std::to_string(u.id)});
    });
    return http::Response::no_content();
  });

  // Deleting an account needs its password, or for an account without one, its user name typed out.
  app.router.add("DELETE", "/api/auth/account", [&app](http::Request& req) {
    http::Json body = req.json();
    std::string password = http::string_or_empty(body, "password", 1024, false);
    std::string confirm = http::string_or_empty(body, "confirm", 320);
    // The first transaction only identifies the user and fetches the hash; the costly check then
    // runs with no transaction open.
    auto [user, hash] = app.db.transaction([&](db::Connection& c) {
      User u = authenticate(app, c, req);
      return std::make_pair(u, password_hash(c, u.id));
    });
    // An account with a password needs that password; an account without one needs confirm to
    // equal its user name exactly.
    bool confirmed = hash ? !password.empty() && verify_password(*hash, password) : confirm == user.username;
    if (!confirmed) http::fail(403, "invalid_credentials", "The password is not correct.");
    app.db.transaction([&](db::Connection& c) { c.exec("DELETE FROM users WHERE id = $1", {std::to_string(user.id)}); });
    return http::Response::json({{"ok", true}});
  });

  app.router.add("POST", "/api/auth/password", [&app](http::Request& req) {
    http::Json body = req.json();
    std::string password = http::string_or_empty(body, "password", 1024, false);
    if (password.size() < 8) http::fail(400, "weak_password", "The password needs at least 8 characters.");
    std::string hash = hash_password(password);
    app.db.transaction([&](db::Connection& c) {
      User u = authenticate(app, c, req);
      // Only an account without a password can set one here; changing an existing password is
      // refused with 409.
      if (u.hasPassword) http::fail(409, "has_password", "This account already has a password.");
      c.exec("UPDATE users SET password_hash = $2 WHERE id = $1", {std::to_string(u.id), hash});
    });
    return http::Response::json({{"ok", true}});
  });
}

}  // namespace qm::auth
