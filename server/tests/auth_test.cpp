// Accounts against the real server and database: sign-in, recovery, profile,
// preferences, the desktop link, and a local server paired with a cloud server.
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "auth/crypto.hpp"
#include "db/pg.hpp"
#include "api_checks.hpp"
#include "http_client.hpp"
#include "server_process.hpp"
#include "test_cluster.hpp"

namespace qm::test {
namespace {

using Json = nlohmann::json;

// One local server for every test here that does not need its own.
ServerProcess& server() {
  // Started on first use and kept for the whole test binary, so tests sharing it must use distinct
  // names and addresses.
  static ServerProcess s;
  return s;
}

// Port 0 means the shared server; a JSON null body is sent as no body.
HttpResponse call(const std::string& method, const std::string& path, const Json& body = nullptr, const std::string& token = "",
                  int port = 0) {
  std::map<std::string, std::string> headers;
  if (!token.empty()) headers["Authorization"] = "Bearer " + token;
  return HttpClient(port ? port : server().port()).request(method, path, body.is_null() ? "" : body.dump(), headers);
}

Json register_user(const std::string& name, const std::string& email, const std::string& password = "secret-pass", int port = 0) {
  HttpResponse r = call("POST", "/api/auth/register", {{"name", name}, {"email", email}, {"password", password}, {"website", ""}, {"lang", "en"}}, "", port);
  EXPECT_EQ(r.status, 201) << r.body;
  return r.json()["user"];
}

std::string login(const std::string& who, const std::string& password = "secret-pass", int port = 0) {
  HttpResponse r = call("POST", "/api/auth/login", {{"login", who}, {"username", who}, {"password", password}}, "", port);
  EXPECT_EQ(r.status, 200) << r.body;
  // A failed sign-in gives an empty token after its status is reported, so callers can also test
  // with empty().
  return r.status == 200 ? r.json()["token"].get<std::string>() : "";
}

db::Result sql(const std::string& query, const std::vector<db::Param>& params = {}) { return sql_on(server(), query, params); }

// The token inside the newest mailed link to `email` that contains `path`.
std::string mailed_token(const std::string& email, const std::string& path) {
  // Newest matching mail first, so after a resend the latest link's token is read.
  auto r = sql("SELECT body FROM outbox WHERE recipient = $1 AND body LIKE '%' || $2 || '%' ORDER BY id DESC LIMIT 1", {email, path});
  if (!r.rows()) return "";
  std::smatch m;
  std::string body = r.text(0, 0);
  // Takes the characters after token= up to the first one outside letters, digits, '_' and '-';
  // empty when there is no mail or no match.
  return std::regex_search(body, m, std::regex("token=([A-Za-z0-9_-]+)")) ? m[1].str() : "";
}


TEST(Register, CreatesAnAccountAndRefusesBadRequestsWithoutStoringAnything) {
  Json user = register_user("Anna Puig", "anna@example.com");
  EXPECT_EQ(user["username"], "anna");
  EXPECT_EQ(user["displayName"], "Anna Puig");
  EXPECT_EQ(user["emailVerified"], false);
  EXPECT_TRUE(user["id"].is_string());

  // Counted before the refusals so the test can show none of them stored a row.
  std::int64_t before = sql("SELECT count(*) FROM users").int64(0, 0);
  struct Bad {
    Json body;
    int status;
    const char* code;
  } bad[] = {
      {{{"name", "Anna"}, {"email", "ANNA@example.com"}, {"password", "secret-pass"}, {"website", ""}}, 409, "email_taken"},
      {{{"name", ""}, {"email", "b@example.com"}, {"password", "secret-pass"}}, 400, "missing_name"},
      {{{"name", "B"}, {"email", "not-an-address"}, {"password", "secret-pass"}}, 400, "invalid_email"},
      {{{"name", "B"}, {"email", "b@example.com"}, {"password", "short"}}, 400, "weak_password"},
      {{{"name", "B"}, {"email", "b@example.com"}, {"password", "secret-pass"}, {"website", "http://spam"}}, 400, "rejected"},
      {{{"name", 42}, {"email", "b@example.com"}, {"password", "secret-pass"}}, 400, "bad_request"},
      {{{"name", std::string(5000, 'x')}, {"email", "b@example.com"}, {"password", "secret-pass"}}, 400, "bad_request"},
  };
  // The first case shows addresses are compared without regard to case.
  for (const auto& b : bad) expect_error(call("POST", "/api/auth/register", b.body), b.status, b.code);
  // A truncated body, an array and a bare string are all refused as bad_json: the body must be a
  // JSON object.
  for (const char* raw : {"{\"name\": ", "[1, 2]", "\"text\""}) {
    HttpResponse r = HttpClient(server().port()).request("POST", "/api/auth/register", raw);
    expect_error(r, 400, "bad_json");
  }
  EXPECT_EQ(sql("SELECT count(*) FROM users").int64(0, 0), before);

  // Text that looks like SQL is only text.
  Json odd = register_user("Robert'); DROP TABLE users; --", "bobby@example.com");
  EXPECT_EQ(odd["displayName"], "Robert'); DROP TABLE users; --");
  EXPECT_EQ(sql("SELECT count(*) FROM users").int64(0, 0), before + 1);
}

TEST(SignIn, ByUserNameOrAddressWithTokensThatCanBeRenewed) {
  register_user("Carme Soler", "carme@example.com");
  // Sign-in ignores case in both the user name and the address.
  std::string by_name = login("CARME");
  std::string by_mail = login("Carme@Example.com");
  HttpResponse me = call("GET", "/api/auth/me", nullptr, by_mail);
  ASSERT_EQ(me.status, 200);
  EXPECT_EQ(me.json()["username"], "carme");

  // Refresh answers with a new token that works on its own.
  HttpResponse refreshed = call("POST", "/api/auth/refresh", nullptr, by_name);
  ASSERT_EQ(refreshed.status, 200);
  EXPECT_EQ(call("GET", "/api/auth/me", nullptr, refreshed.json()["token"]).status, 200);

  expect_error(call("POST", "/api/auth/login", {{"login", "carme"}, {"password", "wrong-pass"}}), 401, "invalid_credentials");
  expect_error(call("POST", "/api/auth/login", {{"login", "nobody"}, {"password", "secret-pass"}}), 401, "invalid_credentials");
  expect_error(call("POST", "/api/auth/login", {{"login", ""}, {"password", ""}}), 400, "missing_credentials");
  // No token at all is unauthorized; a wrong or malformed one is invalid_token.
  expect_error(call("GET", "/api/auth/me"), 401, "unauthorized");
  expect_error(call("GET", "/api/auth/me", nullptr, by_name + "x"), 401, "invalid_token");
  expect_error(call("GET", "/api/auth/me", nullptr, "not.a.token"), 401, "invalid_token");
}

TEST(SignIn, FailuresAreLimitedPerAccountWhicheverNameTheyUse) {
  register_user("Dídac Roca", "didac@example.com");
  auto guess = [](const std::string& who, int i) {
    return call("POST", "/api/auth/login", {{"login", who}, {"password", "guess-" + std::to_string(i)}});
  };
  // Successes do not count, and one clears the failures before it.
  for (int i = 0; i < 9; ++i) expect_error(guess("didac", i), 401, "invalid_credentials");
  // These successes clear the nine failures, so the next ten start a fresh count.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(login("didac").empty());
  // User name and e-mail are one account: ten failures in fifteen minutes, however it is named.
  for (int i = 0; i < 10; ++i) expect_error(guess(i % 2 ? "didac" : "DIDAC@example.com", i), 401, "invalid_credentials");
  // After ten failures the next attempt is refused with 429, whichever name it uses.
  expect_error(guess("didac@example.com", 10), 429, "rate_limited");
  // Even the right password is refused while the limit holds.
  expect_error(call("POST", "/api/auth/login", {{"login", "didac"}, {"password", "secret-pass"}}), 429, "rate_limited");
}

TEST(SignIn, SuspendedAccountsAreRefused) {
  Json u = register_user("Eva Mas", "eva@example.com");
  std::string token = login("eva");
  // Suspended straight in the database, as no API call here does it.
  sql("UPDATE users SET suspended = true WHERE id = $1", {u["id"].get<std::string>()});
  // Both a token issued before the suspension and a new sign-in are refused with 403.
  expect_error(call("GET", "/api/auth/me", nullptr, token), 403, "account_suspended");
  expect_error(call("POST", "/api/auth/login", {{"login", "eva"}, {"password", "secret-pass"}}), 403, "account_suspended");
}

TEST(Recovery, ResetLinkWorksOnceAndEndsOldSessions) {
  register_user("Ferran Pla", "ferran@example.com");
  std::string old_token = login("ferran");
  HttpResponse forgot = call("POST", "/api/auth/forgot", {{"login", "ferran@example.com"}, {"lang", "ca"}});
  ASSERT_EQ(forgot.status, 200);
  EXPECT_EQ(forgot.json()["mail"], true);
  // An unknown login still answers 200, only with mail false.
  EXPECT_EQ(call("POST", "/api/auth/forgot", {{"login", "nobody-here"}, {"lang", "ca"}}).json()["mail"], false);

  std::string token = mailed_token("ferran@example.com", "/reset-password?token=");
  ASSERT_FALSE(token.empty());
  // A weak password is refused without using up the token, which then succeeds once and never
  // again.
  expect_error(call("POST", "/api/auth/reset", {{"token", token}, {"password", "short"}}), 400, "weak_password");
  EXPECT_EQ(call("POST", "/api/auth/reset", {{"token", token}, {"password", "new-secret-pass"}}).status, 200);
  expect_error(call("POST", "/api/auth/reset", {{"token", token}, {"password", "other-secret"}}), 400, "invalid_token");
  expect_error(call("POST", "/api/auth/reset", {{"token", "made-up"}, {"password", "other-secret"}}), 400, "invalid_token");

  // The reset ended the session from before it, and the old password no longer works.
  expect_error(call("GET", "/api/auth/me", nullptr, old_token), 401, "invalid_token");
  expect_error(call("POST", "/api/auth/login", {{"login", "ferran"}, {"password", "secret-pass"}}), 401, "invalid_credentials");
  EXPECT_FALSE(login("ferran", "new-secret-pass").empty());
}

TEST(Recovery, EmailConfirmationAndResend) {
  register_user("Gemma Riu", "gemma@example.com");
  std::string session = login("gemma");
  std::string first = mailed_token("gemma@example.com", "/verify-email?token=");
  ASSERT_FALSE(first.empty());

  HttpResponse resent = call("POST", "/api/auth/verify-email/resend", {{"lang", "es"}}, session);
  ASSERT_EQ(resent.status, 200);
  EXPECT_EQ(resent.json()["mail"], true);
  std::string second = mailed_token("gemma@example.com", "/verify-email?token=");
  // A resend issues a different token.
  EXPECT_NE(first, second);

  EXPECT_EQ(call("POST", "/api/auth/verify-email", {{"token", second}}).status, 200);
  // Verification tokens are single-use.
  expect_error(call("POST", "/api/auth/verify-email", {{"token", second}}), 400, "invalid_token");
  EXPECT_EQ(call("GET", "/api/auth/me", nullptr, session).json()["emailVerified"], true);
  // Once the address is verified, a resend sends no mail.
  EXPECT_EQ(call("POST", "/api/auth/verify-email/resend", {{"lang", "es"}}, session).json()["mail"], false);
}

TEST(Profile, NamesLanguageProfileFieldsAndAvatar) {
  register_user("Hug Vila", "hug@example.com");
  std::string t = login("hug");
  HttpResponse p = call("PATCH", "/api/auth/profile", {{"displayName", "Hug Vila i Mir"}, {"language", "eu"}, {"onboardingPending", false},
                                                       {"profile", {{"fideId", 2201234}, {"country", "AD"}}}}, t);
  ASSERT_EQ(p.status, 200) << p.body;
  EXPECT_EQ(p.json()["displayName"], "Hug Vila i Mir");
  EXPECT_EQ(p.json()["profile"]["country"], "AD");
  // Setting a profile field to null removes it while the other fields stay.
  p = call("PATCH", "/api/auth/profile", {{"profile", {{"country", nullptr}}}}, t);
  EXPECT_FALSE(p.json()["profile"].contains("country"));
  EXPECT_EQ(p.json()["profile"]["fideId"], 2201234);
  EXPECT_EQ(call("GET", "/api/auth/me", nullptr, t).json()["onboardingPending"], false);
  // An unsupported language code is refused.
  expect_error(call("PATCH", "/api/auth/profile", {{"language", "xx"}}, t), 400, "bad_request");

  // The smallest PNG there is.
  std::string png = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";
  EXPECT_EQ(call("PUT", "/api/auth/avatar", {{"image", "data:image/png;base64," + png}}, t).status, 200);
  HttpResponse avatar = call("GET", "/api/auth/avatar", nullptr, t);
  EXPECT_EQ(avatar.status, 200);
  EXPECT_EQ(avatar.headers["content-type"], "image/png");
  EXPECT_EQ(avatar.body, *auth::base64_decode(png));
  // A data URL labelled as JPEG is refused even with the same bytes, as is text that is not a data
  // URL.
  expect_error(call("PUT", "/api/auth/avatar", {{"image", "data:image/jpeg;base64," + png}}, t), 400, "bad_request");
  expect_error(call("PUT", "/api/auth/avatar", {{"image", "not a data url"}}, t), 400, "bad_request");
  // Deleting answers 204 with no body, after which the avatar is gone.
  EXPECT_EQ(call("DELETE", "/api/auth/avatar", nullptr, t).status, 204);
  EXPECT_EQ(call("GET", "/api/auth/avatar", nullptr, t).status, 404);
}

TEST(Preferences, StoredWholePerUser) {
  register_user("Irene Font", "irene@example.com");
  std::string t = login("irene");
  // A user with no stored preferences gets an empty object.
  EXPECT_EQ(call("GET", "/api/auth/preferences", nullptr, t).json(), Json::object());
  Json prefs = {{"theme", "dark"}, {"language", "ar"}, {"moveColors", {{"main", "#112233"}}}};
  EXPECT_EQ(call("PATCH", "/api/auth/preferences", prefs, t).status, 200);
  EXPECT_EQ(call("GET", "/api/auth/preferences", nullptr, t).json(), prefs);
  // PATCH stores the whole object: what it leaves out is gone.
  call("PATCH", "/api/auth/preferences", {{"theme", "light"}}, t);
  EXPECT_EQ(call("GET", "/api/auth/preferences", nullptr, t).json(), Json({{"theme", "light"}}));
  expect_error(call("GET", "/api/auth/preferences"), 401, "unauthorized");
  // Sent raw so a JSON array reaches the server; preferences must be an object.
  HttpResponse array = HttpClient(server().port()).request("PATCH", "/api/auth/preferences", "[1]", {{"Authorization", "Bearer " + t}});
  expect_error(array, 400, "bad_json");
}

TEST(DesktopLink, ApprovedOnTheWebClaimedOnceByTheDesktop) {
  register_user("Joan Costa", "joan@example.com");
  std::string web = login("joan");
  std::string verifier = auth::random_base64url(32);
  // The approving page sends only the verifier's SHA-256 hex as state, and the claim later
  // presents the verifier itself.
  std::string challenge = auth::sha256_hex(verifier);

  // Claiming before approval does not use up the link, since the later claim succeeds.
  EXPECT_EQ(call("POST", "/api/auth/desktop-link/claim", {{"verifier", verifier}}).status, 202);  // not approved yet
  // Approval needs a signed-in user.
  expect_error(call("POST", "/api/auth/desktop-link/approve", {{"state", challenge}}), 401, "unauthorized");
  // A state that is not a hash of the expected form is refused.
  expect_error(call("POST", "/api/auth/desktop-link/approve", {{"state", "ABC"}}, web), 400, "bad_request");
  EXPECT_EQ(call("POST", "/api/auth/desktop-link/approve", {{"state", challenge}}, web).status, 200);
  // The first approval stands: nobody, not even its own user, approves it again.
  register_user("Kim Vidal", "kim@example.com");
  expect_error(call("POST", "/api/auth/desktop-link/approve", {{"state", challenge}}, login("kim")), 409, "already_approved");
  expect_error(call("POST", "/api/auth/desktop-link/approve", {{"state", challenge}}, web), 409, "already_approved");

  HttpResponse claimed = call("POST", "/api/auth/desktop-link/claim", {{"verifier", verifier}});
  ASSERT_EQ(claimed.status, 200);
  EXPECT_EQ(claimed.json()["user"]["username"], "joan");
  EXPECT_EQ(call("GET", "/api/auth/me", nullptr, claimed.json()["token"]).status, 200);
  EXPECT_EQ(call("POST", "/api/auth/desktop-link/claim", {{"verifier", verifier}}).status, 202);  // used up
}

TEST(Account, DeletionNeedsThePassword) {
  register_user("Laia Serra", "laia@example.com");
  std::string t = login("laia");
  // A wrong password answers 403 here, unlike the 401 of sign-in.
  expect_error(call("DELETE", "/api/auth/account", {{"password", "wrong-pass"}}, t), 403, "invalid_credentials");
  EXPECT_EQ(call("DELETE", "/api/auth/account", {{"password", "secret-pass"}}, t).status, 200);
  // Deletion ends existing sessions, and the account can no longer sign in.
  expect_error(call("GET", "/api/auth/me", nullptr, t), 401, "invalid_token");
  expect_error(call("POST", "/api/auth/login", {{"login", "laia"}, {"password", "secret-pass"}}), 401, "invalid_credentials");
}

TEST(Account, ExternalProvidersAreOffUnlessConfigured) {
  // With no provider configured the list is an empty object and a provider sign-in is refused.
  EXPECT_EQ(call("GET", "/api/auth/oauth/providers").json(), Json::object());
  expect_error(call("POST", "/api/auth/oauth/google", {{"idToken", "x"}, {"nonce", "y"}}), 400, "provider_disabled");
}

// A desktop's local server signing in through the cloud server, then without it.
TEST(CloudPairing, SignsInThroughTheCloudAndOfflineAfterwards) {
  TestCluster cloud_db;
  // Held by pointer so the test can stop the cloud server midway with reset().
  auto cloud = std::make_unique<ServerProcess>(CloudServer{cloud_db.database_url()});
  std::string cloud_url = "http://127.0.0.1:" + std::to_string(cloud->port());
  // The account is registered on the cloud only.
  register_user("Marta Pons", "marta@example.com", "cloud-secret", cloud->port());

  ServerProcess desktop;
  auto desktop_login = [&](const std::string& password) {
    return call("POST", "/api/auth/login", {{"login", "marta"}, {"username", "marta"}, {"password", password}, {"cloudUrl", cloud_url}}, "",
                desktop.port());
  };
  // The first sign-in through the desktop succeeds with the cloud's password and returns a cloud
  // token the cloud itself accepts.
  HttpResponse first = desktop_login("cloud-secret");
  ASSERT_EQ(first.status, 200) << first.body;
  Json answer = first.json();
  ASSERT_TRUE(answer["cloudToken"].is_string());
  EXPECT_EQ(answer["user"]["username"], "marta");
  EXPECT_EQ(call("GET", "/api/auth/me", nullptr, answer["cloudToken"], cloud->port()).json()["username"], "marta");
  std::string local_id = answer["user"]["id"];

  expect_error(desktop_login("wrong-secret"), 401, "invalid_credentials");  // the cloud's own answer

  HttpResponse resumed = call("POST", "/api/auth/resume", {{"cloudToken", answer["cloudToken"]}, {"cloudUrl", cloud_url}}, "", desktop.port());
  ASSERT_EQ(resumed.status, 200) << resumed.body;
  EXPECT_EQ(resumed.json()["user"]["id"], local_id);  // the same local account, not a new one

  cloud.reset();  // the network is gone
  // With the cloud gone, the desktop still accepts the password that signed in through the cloud
  // and returns no cloud token.
  HttpResponse offline = desktop_login("cloud-secret");
  ASSERT_EQ(offline.status, 200) << offline.body;
  EXPECT_FALSE(offline.json().contains("cloudToken"));
  EXPECT_EQ(offline.json()["user"]["id"], local_id);
  // A wrong password offline gets its own code, and resume cannot work without the cloud,
  // answering 503.
  expect_error(desktop_login("wrong-secret"), 401, "invalid_credentials_offline");
  expect_error(call("POST", "/api/auth/resume", {{"cloudToken", answer["cloudToken"]}, {"cloudUrl", cloud_url}}, "", desktop.port()), 503,
               "cloud_unreachable");
}

// A page that names no cloud (no server address chosen): sign-in and resume both go through the
// cloud the desktop's server was configured with.
TEST(CloudPairing, WithoutAnAddressFromThePageTheConfiguredCloudServes) {
  TestCluster cloud_db;
  ServerProcess cloud(CloudServer{cloud_db.database_url()});
  register_user("Rosa Mir", "rosa@example.com", "cloud-secret", cloud.port());
  // The cloud address reaches the desktop server only through the QM_CLOUD_URL environment
  // variable.
  ServerProcess desktop(LocalServer{.env = {"QM_CLOUD_URL=http://127.0.0.1:" + std::to_string(cloud.port())}});

  // No cloudUrl in the body, yet a cloud token comes back.
  HttpResponse signed_in = call("POST", "/api/auth/login", {{"login", "rosa"}, {"username", "rosa"}, {"password", "cloud-secret"}}, "", desktop.port());
  ASSERT_EQ(signed_in.status, 200) << signed_in.body;
  Json answer = signed_in.json();
  ASSERT_TRUE(answer["cloudToken"].is_string());
  HttpResponse resumed = call("POST", "/api/auth/resume", {{"cloudToken", answer["cloudToken"]}}, "", desktop.port());
  ASSERT_EQ(resumed.status, 200) << resumed.body;
  EXPECT_EQ(resumed.json()["user"]["id"], answer["user"]["id"]);
}

// A first start with no network: the account made on this computer signs in with the cloud unreachable.
TEST(CloudPairing, LocalAccountSignsInWhileTheCloudIsUnreachable) {
  ServerProcess desktop;
  // Registered on the desktop server itself, not on a cloud.
  register_user("Pau Vidal", "pau@example.com", "local-secret", desktop.port());
  auto desktop_login = [&](const std::string& password) {
    return call("POST", "/api/auth/login",
                {{"login", "pau@example.com"}, {"username", "pau@example.com"}, {"password", password}, {"cloudUrl", "http://127.0.0.1:1"}}, "",
                desktop.port());
  };
  HttpResponse signed_in = desktop_login("local-secret");
  ASSERT_EQ(signed_in.status, 200) << signed_in.body;
  // Sign-in succeeds locally without a cloud token, and a wrong password still gets the ordinary
  // invalid_credentials.
  EXPECT_FALSE(signed_in.json().contains("cloudToken"));
  expect_error(desktop_login("wrong-secret"), 401, "invalid_credentials");
}

}  // namespace
}  // namespace qm::test
