// Signing the desktop program in through the web: the web page approves the
// challenge it was shown, the desktop claims with the verifier behind it.
#include "auth/crypto.hpp"
#include "auth/routes.hpp"
#include "auth/session.hpp"
#include "http/fields.hpp"

namespace qm::auth {

namespace {
constexpr int LinkMinutes = 10;

bool is_challenge(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace

void add_desktop_link_routes(app::App& app) {
  app.router.add("POST", "/api/auth/desktop-link/approve", [&app](http::Request& req) {
    http::Json body = req.json();
    std::string state = http::string_or_empty(body, "state", 64);
    if (!is_challenge(state)) http::fail(400, "bad_request", "The sign-in request is not valid.");
    const bool approved = app.db.transaction([&](db::Connection& c) {
      User u = authenticate(app, c, req);
      c.exec("DELETE FROM desktop_links WHERE approved_at < now() - make_interval(mins => $1)", {std::to_string(LinkMinutes)});
      // The first approval stands: a later one, by anyone, must not decide whose desktop this becomes.
      return c.exec("INSERT INTO desktop_links (challenge, user_id) VALUES ($1, $2) ON CONFLICT (challenge) DO NOTHING RETURNING 1",
                    {state, std::to_string(u.id)})
                 .rows() > 0;
    });
    if (!approved) http::fail(409, "already_approved", "This sign-in request was already approved.");
    return http::Response::json({{"ok", true}});
  });

  app.router.add("POST", "/api/auth/desktop-link/claim", [&app](http::Request& req) {
    http::Json body = req.json();
    std::string verifier = http::string_or_empty(body, "verifier", 200);
    if (verifier.size() < 32) http::fail(400, "bad_request", "The verifier is not valid.");
    if (!app.allow_from_peer(req, "claim", 120, std::chrono::minutes(1)))
      http::fail(429, "rate_limited", "Too many requests. Wait a moment.");
    auto user = app.db.transaction([&](db::Connection& c) -> std::optional<User> {
      // Single use: the row goes with the first successful claim.
      auto r = c.exec("DELETE FROM desktop_links WHERE challenge = $1 AND approved_at >= now() - make_interval(mins => $2) RETURNING user_id",
                      {sha256_hex(verifier), std::to_string(LinkMinutes)});
      if (!r.rows()) return std::nullopt;
      return load_user(c, r.int64(0, 0));
    });
    if (!user) return http::Response::json({{"pending", true}}, 202);
    check_not_suspended(*user);
    return http::Response::json(signed_in(app, *user));
  });
}

}  // namespace qm::auth
