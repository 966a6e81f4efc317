/*
 * Makes JSON calls from the local server to a paired cloud server through libcurl. The base
 * address is normalised first, the answer is capped in size, and any failure (bad address, no
 * handle, transport error, time-out) leaves status 0. When a status arrives, the body is always a
 * JSON object, empty if the reply was not one.
 */
#include "auth/cloud_client.hpp"

#include <curl/curl.h>

#include <mutex>

namespace qm::auth {

namespace {

size_t collect(char* data, size_t size, size_t n, void* out) {
  auto* s = static_cast<std::string*>(out);
  // Returning fewer bytes than offered makes curl abort the transfer, so replies over 4 MiB
  // (4,194,304 bytes) end with status 0.
  if (s->size() + size * n > (4u << 20)) return 0;  // a runaway answer is cut off as a failure
  s->append(data, size * n);
  return size * n;
}

}  // namespace

std::optional<std::string> normalise_cloud_url(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return std::nullopt;
  // Any byte at or below space, including control characters, makes the address unusable.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ') return std::nullopt;
  std::string out = url;
  while (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}

CloudAnswer cloud_call(const std::string& base, const std::string& method, const std::string& path,
                       const std::optional<http::Json>& body, const std::optional<std::string>& bearer, long timeout_seconds) {
  static std::once_flag init;
  // curl_global_init is not thread-safe, so call_once runs it only on the first call.
  std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CloudAnswer answer;
  auto url = normalise_cloud_url(base);
  if (!url) return answer;
  CURL* curl = curl_easy_init();
  if (!curl) return answer;
  std::string full = *url + "/api" + path;
  std::string payload = body ? body->dump() : std::string();
  std::string received;
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  headers = curl_slist_append(headers, "Accept: application/json");
  std::string auth;
  if (bearer) {
    // curl_slist_append copies the string, and auth stays in scope until the list is freed either
    // way.
    auth = "Authorization: Bearer " + *bearer;
    headers = curl_slist_append(headers, auth.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_URL, full.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // CURLOPT_POSTFIELDS keeps a pointer rather than a copy, so payload must outlive
  // curl_easy_perform.
  if (body) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, payload.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout_seconds);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
  // NOSIGNAL keeps curl's timeouts from using signals, which matters when calls run on several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Only http and https are allowed for the transfer, including any redirect curl follows.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // HTTP error statuses still count as an answer: 4xx and 5xx set status, and only transport
  // failures leave it 0.
  if (curl_easy_perform(curl) == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    answer.status = int(status);
    // Parsing without exceptions yields a discarded value on bad JSON, which fails is_object and
    // becomes {}.
    answer.body = http::Json::parse(received, nullptr, false);
    if (!answer.body.is_object()) answer.body = http::Json::object();
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return answer;
}

}  // namespace qm::auth
