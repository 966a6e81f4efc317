/*
 * Turns a raw request body into a JSON object, or throws through fail with an HTTP status. The
 * checks run in a fixed order: an all-whitespace body first, then the media type, then the size.
 * While the parser runs, a callback refuses nesting that is too deep and NUL characters, so a
 * refused body is never built whole. is_json_media_type compares only the part before the first
 * ';', trimmed of spaces and tabs and ignoring case.
 */
#include "http/json_body.hpp"

#include <cctype>

namespace qm::http {

namespace {
// Returns an empty view when s holds only spaces and tabs; otherwise the span from the first to
// the last other character, so " a b " gives "a b".
std::string_view trimmed(std::string_view s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool has_nul(const Json& text) { return text.is_string() && text.get_ref<const std::string&>().find('\0') != std::string::npos; }
}  // namespace

bool is_json_media_type(std::string_view content_type) {
  return equals_ignoring_case(trimmed(content_type.substr(0, content_type.find(';'))), "application/json");
}

Json parse_json_body(std::string_view body, const std::optional<std::string>& content_type) {
  // This runs before the type check, so a body of only whitespace needs no Content-Type at all.
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) return Json::object();
  if (!content_type || !is_json_media_type(*content_type))
    fail(415, "unsupported_media_type", "The request body must be JSON sent as application/json.");
  if (body.size() > MaxJsonBytes) fail(413, "payload_too_large", "The request body is too large.");
  // The parser keeps its own stack, but copying or writing out the value it builds recurses:
  // depth is refused as it is met, before anything deep exists.
  const Json::parser_callback_t check = [](int depth, Json::parse_event_t event, Json& parsed) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    // depth counts the containers already open around this one, starting at 0 for the outer
    // object. With MaxJsonDepth 64, at most 64 levels pass and a 65th opening is refused.
    if (opens && depth >= MaxJsonDepth)
      fail(400, "too_deep", "The request body is nested more than " + std::to_string(MaxJsonDepth) + " levels deep.");
    if ((event == Json::parse_event_t::key || event == Json::parse_event_t::value) && has_nul(parsed))
      fail(400, "bad_text", "Text in the request body may not contain NUL characters.");
    return true;
  };
  // The third argument turns parser exceptions off, so malformed text or bad UTF-8 yields a
  // discarded value instead of a throw; the callback's own fail still throws out of parse.
  Json value = Json::parse(body, check, false);
  if (value.is_discarded()) fail(400, "bad_json", "The request body is not valid JSON.");
  // Arrays and scalars are valid JSON, but only an object is returned.
  if (!value.is_object()) fail(400, "bad_json", "The request body must be a JSON object.");
  return value;
}

}  // namespace qm::http
