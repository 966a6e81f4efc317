// Account mail as a mail server receives it from the running server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "api_checks.hpp"
#include "fake_smtp.hpp"
#include "server_process.hpp"

namespace qm::test {
namespace {

TEST(Mail, TheDefaultSenderReachesTheMailServerAsABareAddress) {
  FakeSmtp smtp;
  // The server takes its settings from the environment it is started with.
  setenv("QM_SMTP_URL", ("smtp://127.0.0.1:" + std::to_string(smtp.port())).c_str(), 1);
  setenv("QM_PUBLIC_URL", "https://chess.example.org", 1);
  ServerProcess server;
  unsetenv("QM_SMTP_URL");
  unsetenv("QM_PUBLIC_URL");
  register_person(server, "nuria");  // asks for a confirmation of the address

  const auto lines = smtp.conversation();
  const auto has = [&](const std::string& wanted) { return std::find(lines.begin(), lines.end(), wanted) != lines.end(); };
  EXPECT_TRUE(has("MAIL FROM:<no-reply@chess.example.org>")) << testing::PrintToString(lines);
  EXPECT_TRUE(has("RCPT TO:<nuria@example.com>")) << testing::PrintToString(lines);
  const auto message = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("From: "); });
  ASSERT_NE(message, lines.end()) << testing::PrintToString(lines);
  EXPECT_TRUE(message->starts_with("From: Quillmate <no-reply@chess.example.org>\r\nTo: nuria@example.com\r\n")) << *message;
  EXPECT_NE(message->find("https://chess.example.org/verify-email?token="), std::string::npos) << *message;
}

}  // namespace
}  // namespace qm::test
