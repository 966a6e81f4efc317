#pragma once
// Blocking HTTP/1.1 to a server on 127.0.0.1, one connection per request.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace qm::test {

struct HttpResponse {
  int status = 0;
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string body;
  nlohmann::json json() const { return nlohmann::json::parse(body); }
};

class HttpClient {
 public:
  explicit HttpClient(int port) : port_(port) {}
  // `target` goes out as given, so broken escapes reach the server untouched.
  // A non-empty body is sent as application/json unless `headers` say otherwise.
  HttpResponse request(const std::string& method, const std::string& target, const std::string& body = "",
                       const std::map<std::string, std::string>& headers = {}) const;

 private:
  int port_;
};

}  // namespace qm::test
