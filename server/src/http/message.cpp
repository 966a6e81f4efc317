/*
 * Implements the accessors on Request and the builders of Response. fail throws an ApiError, and
 * error_response turns one into the JSON body that every non-2xx answer carries.
 */
#include "http/message.hpp"

#include "http/json_body.hpp"

namespace qm::http {

std::optional<std::string> Request::header(const std::string& lower_name) const {
  auto it = headers.find(lower_name);
  if (it == headers.end()) return std::nullopt;
  return it->second;
}

// A body already parsed by read_json is returned as a copy; otherwise the body is parsed again on
// each call, with the same refusals.
Json Request::json() const { return parsed_json ? *parsed_json : parse_json_body(body, header("content-type")); }

void Request::read_json() {
  if (!body.empty()) parsed_json = parse_json_body(body, header("content-type"));
}

std::optional<std::string> Request::bearer_token() const {
  auto h = header("authorization");
  // Requires the exact, case-sensitive prefix "Bearer " and at least one character after it;
  // "Bearer " on its own gives none.
  if (!h || h->size() <= 7 || h->compare(0, 7, "Bearer ") != 0) return std::nullopt;
  return h->substr(7);
}

Response Response::json(const Json& value, int status) {
  Response r;
  r.status = status;
  r.body = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  return r;
}

Response Response::no_content() {
  Response r;
  r.status = 204;
  r.content_type.clear();
  return r;
}

void fail(int status, std::string code, std::string message) { throw ApiError{status, std::move(code), std::move(message)}; }

Response error_response(const ApiError& e) {
  Json body = {{"error", e.message}};
  if (!e.code.empty()) body["code"] = e.code;
  return Response::json(body, e.status);
}

}  // namespace qm::http
