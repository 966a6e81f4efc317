// Signing in: passwords, the desktop's pairing with a cloud server, token renewal.
#include <algorithm>

#include "app/build_settings.hpp"
#include "auth/cloud_client.hpp"
#include "auth/crypto.hpp"
#include "auth/login_limit.hpp"
#include "auth/routes.hpp"
#include "auth/session.hpp"
#include "http/fields.hpp"

namespace qm::auth {

namespace {

using std::chrono::minutes;

constexpr int AccountFailures = 10, AddressFailures = 60;
constexpr minutes FailureWindow{15};

// Failed sign-ins count against the account tried and the address they come from (not on the desktop,
// where every request comes from this computer). Each attempt counts until it turns out not to be a
// failure, so guesses sent all at once are held to the limit too. A success clears the account's count
// but not the address's, so signing in to one's own account cannot buy more guesses at another.
template <class SignIn>
http::Json limit_sign_in(app::App& app, const http::Request& req, const std::string& login, SignIn sign_in) {
  const auto user = app.db.read([&](db::Connection& c) { return find_user_by_login(c, login); });
  const std::string account = login_account_key(user ? std::optional(user->id) : std::nullopt, login);
  const std::string address = login_address_key(req.peer);
  const bool by_address = app.role == app::Role::Cloud;
  const auto refuse = [] { http::fail(429, "rate_limited", "Too many sign-in attempts. Wait a few minutes and try again."); };
  if (!app.limiter.allow(account, AccountFailures, FailureWindow)) refuse();
  if (by_address && !app.limiter.allow(address, AddressFailures, FailureWindow)) {
    app.limiter.release(account);
    refuse();
  }
  const auto take_back = [&] {
    app.limiter.release(account);
    if (by_address) app.limiter.release(address);
  };
  try {
    http::Json answer = sign_in();
    take_back();
    app.limiter.reset(account);
    return answer;
  } catch (const http::ApiError& e) {
    if (e.status != 401) take_back();
    throw;
  } catch (...) {
    take_back();
    throw;
  }
}

[[noreturn]] void wrong_credentials() { http::fail(401, "invalid_credentials", "Wrong user name or password."); }

http::Json local_login(app::App& app, const std::string& login, const std::string& password) {
  auto [user, hash] = app.db.transaction([&](db::Connection& c) {
    auto u = find_user_by_login(c, login);
    return std::make_pair(u, u ? password_hash(c, u->id) : std::nullopt);
  });
  if (!user || !hash) {
    // As slow as a wrong password, so the answer's time does not tell which names exist.
    static const std::string dummy = hash_password(random_hex(16));
    verify_password(dummy, password);
    if (!user) wrong_credentials();
    http::fail(401, "no_password", "This account has no password yet.");
  }
  if (!verify_password(*hash, password)) wrong_credentials();
  check_not_suspended(*user);
  return signed_in(app, *user);
}

// The local account that mirrors a cloud account, made on first sight.
User local_user_for_cloud(db::Connection& c, const std::string& cloud_url, const http::Json& cloud_user) {
  std::int64_t cloud_id = 0;
  const auto& id = cloud_user.value("id", http::Json());
  if (id.is_string()) cloud_id = std::stoll(id.get<std::string>());
  else if (id.is_number_integer()) cloud_id = id.get<std::int64_t>();
  if (cloud_id <= 0) http::fail(502, "cloud_error", "The cloud server sent an unexpected answer.");

  auto text = [&](const char* name) {
    auto v = cloud_user.value(name, http::Json());
    return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt;
  };
  auto r = c.exec("SELECT id FROM users WHERE cloud_url = $1 AND cloud_user_id = $2", {cloud_url, std::to_string(cloud_id)});
  if (r.rows()) {
    std::int64_t local_id = r.int64(0, 0);
    c.exec("UPDATE users SET display_name = coalesce($2, display_name) WHERE id = $1", {std::to_string(local_id), text("displayName")});
    return *load_user(c, local_id);
  }
  NewUser n;
  n.usernameBase = username_base(text("username").value_or("user"));
  // The e-mail is taken over only when no other local account uses it.
  if (auto email = text("email"); email && !c.exec("SELECT 1 FROM users WHERE lower(email) = lower($1)", {*email}).rows()) n.email = email;
  n.displayName = text("displayName").value_or("");
  if (auto lang = text("language"); lang && is_language(*lang)) n.language = *lang;
  n.emailVerified = true;
  n.cloudUrl = cloud_url;
  n.cloudUserId = cloud_id;
  return create_user(c, n);
}

// The cloud a desktop sign-in or resume goes through: the one the page sent, else the configured
// one; none when neither names one.
std::optional<std::string> desktop_cloud(const app::App& app, const http::Json& body) {
  std::string url = http::opt_string(body, "cloudUrl", 2000).value_or("");
  if (url.empty()) url = app.settings.get("QM_CLOUD_URL", app::DefaultCloudUrl);
  if (url.empty()) return std::nullopt;
  auto normal = normalise_cloud_url(url);
  if (!normal) http::fail(400, "bad_request", "The cloud address must start with http:// or https://.");
  return normal;
}

// Desktop sign-in: the cloud decides; when it cannot be reached, the credentials
// of the last successful cloud sign-in on this computer do, else the local account's own.
http::Json cloud_login(app::App& app, const std::string& cloud_url, const std::string& login, const std::string& password) {
  CloudAnswer answer = cloud_call(cloud_url, "POST", "/auth/login", http::Json{{"login", login}, {"username", login}, {"password", password}}, {});
  if (answer.status == 0) {
    auto row = app.db.transaction([&](db::Connection& c) {
      auto r = c.exec("SELECT password_hash, user_id FROM cloud_logins WHERE cloud_url = $1 AND login = lower($2)", {cloud_url, login});
      return r.rows() ? std::optional(std::make_pair(r.text(0, 0), r.int64(0, 1))) : std::nullopt;
    });
    // An account made on this computer while no cloud answered signs in with its own password.
    if (!row) return local_login(app, login, password);
    if (!verify_password(row->first, password))
      http::fail(401, "invalid_credentials_offline", "The cloud cannot be reached and these credentials do not match the last sign-in on this computer.");
    auto user = app.db.transaction([&](db::Connection& c) { return load_user(c, row->second); });
    if (!user) wrong_credentials();
    check_not_suspended(*user);
    return signed_in(app, *user);
  }
  if (answer.status < 200 || answer.status > 299) {
    std::string message = "The cloud server refused the sign-in.", code = "cloud_error";
    if (auto e = answer.body.find("error"); e != answer.body.end() && e->is_string()) message = e->get<std::string>();
    if (auto k = answer.body.find("code"); k != answer.body.end() && k->is_string()) code = k->get<std::string>();
    http::fail(answer.status, code, message);
  }
  auto cloud_token = answer.body.value("token", http::Json());
  if (!cloud_token.is_string() || !answer.body.contains("user")) http::fail(502, "cloud_error", "The cloud server sent an unexpected answer.");

  std::string offline_hash = hash_password(password);
  User user = app.db.transaction([&](db::Connection& c) {
    User u = local_user_for_cloud(c, cloud_url, answer.body["user"]);
    c.exec("INSERT INTO cloud_logins (cloud_url, login, password_hash, user_id) VALUES ($1, lower($2), $3, $4) "
           "ON CONFLICT (cloud_url, login) DO UPDATE SET password_hash = $3, user_id = $4, updated_at = now()",
           {cloud_url, login, offline_hash, std::to_string(u.id)});
    return u;
  });
  check_not_suspended(user);
  http::Json out = signed_in(app, user);
  out["cloudToken"] = cloud_token;
  return out;
}

}  // namespace

void add_login_routes(app::App& app) {
  app.router.add("POST", "/api/auth/login", [&app](http::Request& req) {
    http::Json body = req.json();
    std::string login = http::string_or_empty(body, "login", 320);
    if (login.empty()) login = http::string_or_empty(body, "username", 320);
    std::string password = http::string_or_empty(body, "password", 1024, false);
    if (login.empty() || password.empty()) http::fail(400, "missing_credentials", "Enter your user name and password.");
    const auto cloud_url = app.role == app::Role::Local ? desktop_cloud(app, body) : std::nullopt;
    return http::Response::json(limit_sign_in(app, req, login, [&] {
      return cloud_url ? cloud_login(app, *cloud_url, login, password) : local_login(app, login, password);
    }));
  });

  // A local session for the account behind a cloud token the desktop kept.
  app.router.add("POST", "/api/auth/resume", [&app](http::Request& req) {
    if (app.role != app::Role::Local) http::fail(404, "not_found", "Not found.");
    http::Json body = req.json();
    auto cloud_token = http::opt_string(body, "cloudToken", 4096);
    if (!cloud_token || cloud_token->empty()) http::fail(400, "missing_credentials", "A cloud token is needed.");
    auto cloud = desktop_cloud(app, body);
    if (!cloud) http::fail(400, "no_cloud", "No cloud server is configured.");
    const std::string& cloud_url = *cloud;
    CloudAnswer me = cloud_call(cloud_url, "GET", "/auth/me", std::nullopt, *cloud_token);
    if (me.status == 0) http::fail(503, "cloud_unreachable", "The cloud server cannot be reached.");
    if (me.status != 200) http::fail(401, "invalid_token", "The cloud session is not valid.");
    User user = app.db.transaction([&](db::Connection& c) { return local_user_for_cloud(c, cloud_url, me.body); });
    check_not_suspended(user);
    return http::Response::json(signed_in(app, user));
  });

  app.router.add("POST", "/api/auth/refresh", [&app](http::Request& req) {
    User u = app.db.transaction([&](db::Connection& c) { return authenticate(app, c, req); });
    return http::Response::json(signed_in(app, u));
  });

  app.router.add("GET", "/api/auth/me", [&app](http::Request& req) {
    User u = app.db.read([&](db::Connection& c) { return authenticate(app, c, req); });
    return http::Response::json(user_json(u));
  });

  // External identity providers are not configured on this server.
  app.router.add("GET", "/api/auth/oauth/providers", [](http::Request&) { return http::Response::json(http::Json::object()); });
  auto disabled = [](http::Request&) -> http::Response {
    http::fail(400, "provider_disabled", "Sign-in with this provider is not available on this server.");
  };
  app.router.add("POST", "/api/auth/oauth/nonce", disabled);
  app.router.add("POST", "/api/auth/oauth/{provider}", disabled);
  app.router.add("GET", "/api/auth/identities", [&app](http::Request& req) {
    app.db.transaction([&](db::Connection& c) { authenticate(app, c, req); });
    return http::Response::json(http::Json::array());
  });
  app.router.add("POST", "/api/auth/identities/{provider}", disabled);
  app.router.add("DELETE", "/api/auth/identities/{provider}", disabled);
}

}  // namespace qm::auth
