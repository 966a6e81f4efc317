#pragma once
// Requests and responses as the route handlers see them: plain data, no sockets.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm::http {

using Json = nlohmann::json;

struct Request {
  std::string method;  // "GET", "POST", ...
  std::string path;    // decoded, without the query
  std::map<std::string, std::string> query;
  std::string query_string;  // as sent, for keys given more than once
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string body;
  // A body written to disk instead (upload paths): removed after the answer unless a handler moved it away.
  std::string body_file;
  std::map<std::string, std::string> params;  // from "{name}" segments of the route
  std::string peer;                           // client address, for rate limits

  std::optional<std::string> header(const std::string& lower_name) const;
  // The body as a JSON object (see parse_json_body); a missing body reads as {}.
  Json json() const;
  // Parses a body held in memory once, before its handler runs, so a hostile one is refused
  // before any sign-in check; json() then answers from it.
  void read_json();
  std::optional<Json> parsed_json;
  std::optional<std::string> bearer_token() const;
};

struct Response {
  int status = 200;
  std::string content_type = "application/json";
  std::string body;
  // Sent from this file instead of `body` (large exports), and removed once sent.
  std::string body_file;
  std::vector<std::pair<std::string, std::string>> headers;

  static Response json(const Json& value, int status = 200);
  static Response no_content();
};

// Every non-2xx answer: {"error": message, "code": code}.
struct ApiError {
  int status;
  std::string code;
  std::string message;
};

[[noreturn]] void fail(int status, std::string code, std::string message);
Response error_response(const ApiError& e);

}  // namespace qm::http
