// Account mail as a mail server receives it.
#include <gtest/gtest.h>

#include <algorithm>

#include "auth/mail_sender.hpp"
#include "fake_smtp.hpp"

namespace qm::test {
namespace {

TEST(Mail, TheDefaultSenderReachesTheMailServerAsABareAddress) {
  FakeSmtp smtp;
  const app::Settings settings(std::map<std::string, std::string>{{"QM_SMTP_URL", "smtp://127.0.0.1:" + std::to_string(smtp.port())},
                                                                  {"QM_PUBLIC_URL", "https://chess.example.org"}});
  EXPECT_EQ(auth::send_mail(auth::smtp_settings(settings), "anna@example.com", "Reset\r\nBcc: x@example.com", "Line one\nLine two"), "");

  const auto lines = smtp.conversation();
  const auto has = [&](const std::string& wanted) { return std::find(lines.begin(), lines.end(), wanted) != lines.end(); };
  EXPECT_TRUE(has("MAIL FROM:<no-reply@chess.example.org>")) << testing::PrintToString(lines);
  EXPECT_TRUE(has("RCPT TO:<anna@example.com>")) << testing::PrintToString(lines);
  const auto data = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("From: "); });
  ASSERT_NE(data, lines.end()) << testing::PrintToString(lines);
  const std::string& message = *data;
  EXPECT_NE(message.find("From: Quillmate <no-reply@chess.example.org>\r\n"), std::string::npos) << message;
  EXPECT_NE(message.find("Subject: Reset  Bcc: x@example.com\r\n"), std::string::npos) << message;  // no header smuggled in
  EXPECT_TRUE(message.ends_with("\r\n\r\nLine one\r\nLine two")) << message;  // lines end in CRLF, the last one's ends the data
}

}  // namespace
}  // namespace qm::test
