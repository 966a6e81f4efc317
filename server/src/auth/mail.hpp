#pragma once
// Account messages, written to the outbox in the same transaction as the token they carry.
#include <string>

#include "db/pg.hpp"

namespace qm::auth {

enum class MailKind { ResetPassword, VerifyEmail };

struct MailText {
  std::string subject;
  std::string body;
};

// The message in the user's language (Catalan when the language is unknown), with `link` in it.
MailText account_mail(MailKind kind, const std::string& language, const std::string& link);
void queue_mail(db::Connection& c, const std::string& to, const MailText& text);

}  // namespace qm::auth
