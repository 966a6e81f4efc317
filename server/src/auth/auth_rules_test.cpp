/*
 * Unit tests for tokens, password hashing, the rate limiter, login limit keys, mail sender
 * addresses, user name derivation, e-mail plausibility and mail texts.
 */
#include <gtest/gtest.h>

#include "auth/crypto.hpp"
#include "auth/login_limit.hpp"
#include "auth/mail.hpp"
#include "auth/mail_sender.hpp"
#include "auth/rate_limit.hpp"
#include "auth/token.hpp"
#include "auth/users.hpp"

namespace qm::auth {
namespace {

TEST(Token, CarriesClaimsAndRefusesTampering) {
  std::string token = issue_token("secret", {42, 1700000000});
  auto claims = read_token("secret", token);
  ASSERT_TRUE(claims);
  EXPECT_EQ(claims->userId, 42);
  EXPECT_EQ(claims->iat, 1700000000);

  // The payload is plain Base64url JSON that clients may read.
  auto payload = base64url_decode(token.substr(token.find('.') + 1, token.rfind('.') - token.find('.') - 1));
  ASSERT_TRUE(payload);
  EXPECT_NE(payload->find("\"userId\":42"), std::string::npos);

  EXPECT_FALSE(read_token("other secret", token));
  std::string forged = issue_token("secret", {43, 1700000000});
  // This joins the real token's first part, the forged payload and the real signature; the
  // signature no longer matches that payload.
  std::string spliced = token.substr(0, token.find('.') + 1) + forged.substr(forged.find('.') + 1, forged.rfind('.') - forged.find('.') - 1) +
                        token.substr(token.rfind('.'));
  EXPECT_FALSE(read_token("secret", spliced));
  // Empty input, the wrong number of parts, empty parts and parts that are not valid encodings are
  // all refused.
  for (const char* bad : {"", "a.b", "a.b.c.d", "...", "x.y.z"}) EXPECT_FALSE(read_token("secret", bad)) << bad;
}

TEST(Passwords, HashIsSaltedAndVerifies) {
  std::string a = hash_password("correct horse");
  std::string b = hash_password("correct horse");
  // Two hashes of one password differ, so each hash carries its own salt.
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(verify_password(a, "correct horse"));
  EXPECT_FALSE(verify_password(a, "correct horsf"));
}

TEST(RateLimiter, CountsInsideTheWindowOnly) {
  RateLimiter limiter;
  auto t0 = RateLimiter::Clock::now();
  std::chrono::seconds window(60);
  // Three attempts at 0, 1 and 2 s fill the limit of 3; the fourth, at 10 s, is refused, while
  // another key keeps its own count.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("k", 3, window, t0 + std::chrono::seconds(i)));
  EXPECT_FALSE(limiter.allow("k", 3, window, t0 + std::chrono::seconds(10)));
  EXPECT_TRUE(limiter.allow("other", 3, window, t0 + std::chrono::seconds(10)));
  EXPECT_TRUE(limiter.allow("k", 3, window, t0 + std::chrono::seconds(61)));  // the first attempt has left the window
}

TEST(RateLimiter, AnAttemptTakenBackOrAResetNoLongerCounts) {
  RateLimiter limiter;
  auto t0 = RateLimiter::Clock::now();
  std::chrono::seconds window(60);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("k", 3, window, t0));
  // release takes back one counted attempt, making room for exactly one more; reset clears the key
  // entirely.
  limiter.release("k");
  EXPECT_TRUE(limiter.allow("k", 3, window, t0));
  EXPECT_FALSE(limiter.allow("k", 3, window, t0));
  limiter.release("other");  // nothing to take back
  EXPECT_TRUE(limiter.allow("other", 1, window, t0));
  limiter.reset("k");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("k", 3, window, t0));
}

TEST(LoginLimit, AKnownAccountIsOneKeyHoweverItIsNamed) {
  // Name and e-mail of one user resolve to its id: one count.
  EXPECT_EQ(login_account_key(7, "anna"), login_account_key(7, "Anna@Example.com"));
  EXPECT_NE(login_account_key(7, "anna"), login_account_key(8, "anna"));
  // Unknown names are counted by what was typed, in any case, and never meet an id's key.
  EXPECT_EQ(login_account_key(std::nullopt, "Nobody"), login_account_key(std::nullopt, "nobody"));
  // An unknown "7" must not share the key of user id 7, and address keys must not meet account
  // keys.
  EXPECT_NE(login_account_key(std::nullopt, "7"), login_account_key(7, "7"));
  EXPECT_NE(login_address_key("10.0.0.1"), login_address_key("10.0.0.2"));
  EXPECT_NE(login_address_key("7"), login_account_key(std::nullopt, "7"));
}

TEST(Mail, TheEnvelopeCarriesTheBareSenderAddress) {
  struct Case {
    const char* from;
    const char* envelope;
  } cases[] = {
      {"Quillmate <no-reply@chess.example.org>", "no-reply@chess.example.org"},
      {"\"Quillmate, <the> club\" <club@example.org>", "club@example.org"},
      {"  plain@example.org ", "plain@example.org"},
      {"plain@example.org", "plain@example.org"},
  };
  // The envelope takes the address inside the last angle brackets, ignoring quoted commas and
  // brackets in the display name; a bare address is only trimmed.
  for (const auto& c : cases) EXPECT_EQ(envelope_address(c.from), c.envelope) << c.from;

  const auto from = [](std::map<std::string, std::string> values) { return smtp_settings(app::Settings(std::move(values))).from; };
  // The default sender uses the host of QM_PUBLIC_URL as written, without scheme, port or path;
  // with no URL the host is localhost, and QM_SMTP_FROM overrides both.
  EXPECT_EQ(from({{"QM_PUBLIC_URL", "https://Chess.Example.org:8443/app"}}), "Quillmate <no-reply@Chess.Example.org>");
  EXPECT_EQ(from({}), "Quillmate <no-reply@localhost>");
  EXPECT_EQ(from({{"QM_SMTP_FROM", "Club <club@example.org>"}, {"QM_PUBLIC_URL", "https://chess.example.org"}}), "Club <club@example.org>");
}

TEST(Accounts, UserNamesAndAddresses) {
  // The expected values show lowercasing, dropping characters outside the allowed set, "user" for
  // an empty result and a 30-character cap.
  EXPECT_EQ(username_base("Anna.Puig+chess"), "anna.puigchess");
  EXPECT_EQ(username_base("Łukasz"), "ukasz");
  EXPECT_EQ(username_base("@@@"), "user");
  EXPECT_EQ(username_base(std::string(50, 'a')).size(), 30u);
  for (const char* ok : {"a@b.cat", "first.last@mail.example.org"}) EXPECT_TRUE(plausible_email(ok)) << ok;
  for (const char* bad : {"", "a", "a@b", "@b.cat", "a@.cat", "a@b.", "a b@c.de", "a@b@c.de"}) EXPECT_FALSE(plausible_email(bad)) << bad;
}

TEST(Mail, SpeaksTheUsersLanguageAndCarriesTheLink) {
  for (const char* lang : Languages) {
    MailText t = account_mail(MailKind::ResetPassword, lang, "https://q.example/reset-password?token=abc");
    EXPECT_NE(t.body.find("https://q.example/reset-password?token=abc"), std::string::npos) << lang;
    EXPECT_FALSE(t.subject.empty()) << lang;
  }
  // An unknown language is expected to give the same subject as "ca".
  EXPECT_EQ(account_mail(MailKind::VerifyEmail, "xx", "L").subject, account_mail(MailKind::VerifyEmail, "ca", "L").subject);
}

}  // namespace
}  // namespace qm::auth
