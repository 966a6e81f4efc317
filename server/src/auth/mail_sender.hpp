#pragma once
// Hands queued messages to the mail server (QM_SMTP_URL) in the background.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "app/settings.hpp"
#include "db/pg.hpp"

namespace qm::auth {

struct SmtpSettings {
  std::string url;  // smtp://host:port or smtps://host:port
  std::string user, password, from;
};

// QM_SMTP_*; without QM_SMTP_FROM the sender is no-reply at the host of QM_PUBLIC_URL.
SmtpSettings smtp_settings(const app::Settings& settings);
// The bare address of a sender written "Name <address>" or "address", as the envelope needs it.
std::string envelope_address(const std::string& from);

// Sends one message; returns an empty string on success, else the reason.
std::string send_mail(const SmtpSettings& smtp, const std::string& to, const std::string& subject, const std::string& body);

class MailSender {
 public:
  // Does nothing when no mail server is configured.
  MailSender(db::Pool& pool, const app::Settings& settings);
  ~MailSender();

 private:
  void run();
  void send_batch();

  db::Pool& pool_;
  SmtpSettings smtp_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace qm::auth
