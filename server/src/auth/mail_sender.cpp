/*
 * Delivers outbox rows through libcurl's SMTP support on a background thread. MailSender starts
 * that thread only when QM_SMTP_URL is set. run calls send_batch, then sleeps up to five seconds
 * or until the destructor sets stop_ and wakes it, and repeats. send_batch locks up to twenty
 * unsent rows, sends each with send_mail and records either success or the error text, and it no
 * longer picks a row once its attempts reach five. send_mail builds the whole message in memory,
 * and libcurl pulls it out through read_upload.
 */
#include "auth/mail_sender.hpp"

#include <curl/curl.h>

#include <cstring>

#include "log.hpp"

namespace qm::auth {

namespace {

// Rows whose attempts have reached this number are no longer selected, so a message is tried at
// most five times.
constexpr int MaxAttempts = 5;

// Holds the full message text and how much of it libcurl has already read.
struct Upload {
  std::string data;
  size_t offset = 0;
};

// This is libcurl's read callback: it copies at most size*n bytes from the offset and advances it.
// For a 1000-byte message and a 640-byte buffer, the calls return 640, then 360, then 0, and the 0
// ends the upload.
size_t read_upload(char* buffer, size_t size, size_t n, void* user) {
  auto* up = static_cast<Upload*>(user);
  size_t count = std::min(size * n, up->data.size() - up->offset);
  std::memcpy(buffer, up->data.data() + up->offset, count);
  up->offset += count;
  return count;
}

// Header values never carry line breaks, so a subject cannot inject headers.
std::string header_value(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

// "https://chess.example.org:8443/x" → "chess.example.org".
std::string url_host(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  // The host ends at the first port colon, path, query or fragment; if none of them appears, it
  // runs to the end of the string.
  const size_t end = url.find_first_of(":/?#", start);
  std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return host.empty() ? "localhost" : host;
}

}  // namespace

SmtpSettings smtp_settings(const app::Settings& settings) {
  // Only the host of the public address is used, as the domain of the default sender.
  const std::string host = url_host(settings.get("QM_PUBLIC_URL", "http://localhost:3199"));
  return {settings.get("QM_SMTP_URL"), settings.get("QM_SMTP_USER"), settings.get("QM_SMTP_PASSWORD"),
          settings.get("QM_SMTP_FROM", "Quillmate <no-reply@" + host + ">")};
}

// Prefers the text inside the last angle brackets: "Name <x>" gives "x". Otherwise it trims spaces
// and tabs, and an all-blank value gives an empty string.
std::string envelope_address(const std::string& from) {
  const size_t open = from.rfind('<'), close = from.rfind('>');
  if (open != std::string::npos && close != std::string::npos && open < close) return from.substr(open + 1, close - open - 1);
  const size_t a = from.find_first_not_of(" \t"), b = from.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : from.substr(a, b - a + 1);
}

std::string send_mail(const SmtpSettings& smtp, const std::string& to, const std::string& subject, const std::string& body) {
  CURL* curl = curl_easy_init();
  if (!curl) return "cannot start the mail client";
  Upload up;
  // The headers end with the blank line; the body follows as 8-bit UTF-8.
  up.data = "From: " + header_value(smtp.from) + "\r\nTo: " + header_value(to) + "\r\nSubject: " + header_value(subject) +
            "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
  // Line feeds in the body become CRLF, the line ending SMTP uses.
  for (char c : body) {
    if (c == '\n') up.data += "\r\n";
    else up.data += c;
  }
  // The final CRLF ends the last line of the body.
  up.data += "\r\n";
  curl_slist* recipients = curl_slist_append(nullptr, to.c_str());
  curl_easy_setopt(curl, CURLOPT_URL, smtp.url.c_str());
  const std::string sender = envelope_address(smtp.from);
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, sender.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
  // Credentials are set only when a user is configured, and then TLS is required for the whole
  // session, so a server without TLS makes the send fail.
  if (!smtp.user.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, smtp.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, smtp.password.c_str());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  }
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, read_upload);
  curl_easy_setopt(curl, CURLOPT_READDATA, &up);
  // Upload mode makes libcurl send what read_upload yields as the message data.
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  // Each message may take at most 30 seconds. NOSIGNAL keeps libcurl from using signals for its
  // timeouts, which matters off the main thread.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  CURLcode rc = curl_easy_perform(curl);
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
  // An empty string means success; send_batch tests error.empty().
  return rc == CURLE_OK ? "" : curl_easy_strerror(rc);
}

// smtp_ is filled before the thread starts, because run reads it without locking.
MailSender::MailSender(db::Pool& pool, const app::Settings& settings) : pool_(pool) {
  smtp_ = smtp_settings(settings);
  if (!smtp_.url.empty()) thread_ = std::thread([this] { run(); });
}

// stop_ is set under the mutex so run cannot miss it between its check and its wait. notify_all
// then cuts the five-second wait short. Without a thread, joinable is false and nothing is joined.
MailSender::~MailSender() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

// The lock is dropped while a batch sends, so the destructor is not blocked for the whole batch.
// An exception from a batch is logged and the loop goes on.
void MailSender::run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    lock.unlock();
    try {
      send_batch();
    } catch (const std::exception& e) {
      log::error(std::string("mail sender: ") + e.what());
    }
    lock.lock();
    // Only stop_ ends the wait early; nothing else notifies wake_, so a newly queued message can
    // wait up to five seconds.
    wake_.wait_for(lock, std::chrono::seconds(5), [this] { return stop_; });
  }
}

void MailSender::send_batch() {
  // Several servers may share one database: each message is claimed by one of them.
  pool_.transaction([this](db::Connection& c) {
    // SKIP LOCKED lets other servers pass over rows this one holds. The rows stay locked until the
    // transaction ends, which is after every send in the batch.
    auto r = c.exec("SELECT id, recipient, subject, body FROM outbox WHERE sent_at IS NULL AND attempts < $1 "
                    "ORDER BY id LIMIT 20 FOR UPDATE SKIP LOCKED",
                    {std::to_string(MaxAttempts)});
    for (int i = 0; i < r.rows(); ++i) {
      std::string error = send_mail(smtp_, r.text(i, 1), r.text(i, 2), r.text(i, 3));
      // Both outcomes count an attempt. A failure keeps sent_at NULL, so the row is offered again
      // in later batches until MaxAttempts.
      if (error.empty()) c.exec("UPDATE outbox SET sent_at = now(), attempts = attempts + 1, last_error = NULL WHERE id = $1", {r.text(i, 0)});
      else c.exec("UPDATE outbox SET attempts = attempts + 1, last_error = $2 WHERE id = $1", {r.text(i, 0), error});
      if (!error.empty()) log::error("mail to message " + r.text(i, 0) + " failed: " + error);
    }
  });
}

}  // namespace qm::auth
