#include <gtest/gtest.h>

#include "auth/crypto.hpp"
#include "auth/mail.hpp"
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
  std::string spliced = token.substr(0, token.find('.') + 1) + forged.substr(forged.find('.') + 1, forged.rfind('.') - forged.find('.') - 1) +
                        token.substr(token.rfind('.'));
  EXPECT_FALSE(read_token("secret", spliced));
  for (const char* bad : {"", "a.b", "a.b.c.d", "...", "x.y.z"}) EXPECT_FALSE(read_token("secret", bad)) << bad;
}

TEST(Passwords, HashIsSaltedAndVerifies) {
  std::string a = hash_password("correct horse");
  std::string b = hash_password("correct horse");
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(verify_password(a, "correct horse"));
  EXPECT_FALSE(verify_password(a, "correct horsf"));
}

TEST(RateLimiter, CountsInsideTheWindowOnly) {
  RateLimiter limiter;
  auto t0 = RateLimiter::Clock::now();
  std::chrono::seconds window(60);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("k", 3, window, t0 + std::chrono::seconds(i)));
  EXPECT_FALSE(limiter.allow("k", 3, window, t0 + std::chrono::seconds(10)));
  EXPECT_TRUE(limiter.allow("other", 3, window, t0 + std::chrono::seconds(10)));
  EXPECT_TRUE(limiter.allow("k", 3, window, t0 + std::chrono::seconds(61)));  // the first attempt has left the window
}

TEST(Accounts, UserNamesAndAddresses) {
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
  EXPECT_EQ(account_mail(MailKind::VerifyEmail, "xx", "L").subject, account_mail(MailKind::VerifyEmail, "ca", "L").subject);
}

}  // namespace
}  // namespace qm::auth
