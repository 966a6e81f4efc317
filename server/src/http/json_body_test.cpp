/*
 * Tests parse_json_body mostly through its refusals: refusal returns the status of the ApiError
 * thrown, or 0 when the body is accepted. The cases cover which media types are taken, where the
 * depth limit falls, and the texts that must be refused. A valid escaped text must also come
 * through as UTF-8.
 */
#include "http/json_body.hpp"

#include <gtest/gtest.h>

namespace qm::http {
namespace {

const std::optional<std::string> JsonType = "application/json";

int refusal(std::string_view body, const std::optional<std::string>& type = JsonType) {
  try {
    parse_json_body(body, type);
  } catch (const ApiError& e) {
    return e.status;
  }
  return 0;
}

// Builds `levels` nested containers ending in an empty object; for example, nested(3) is "[[{}]]".
// levels must be at least 1.
std::string nested(int levels) { return std::string(levels - 1, '[') + "{}" + std::string(levels - 1, ']'); }

TEST(JsonBody, OnlyUnderItsOwnMediaType) {
  for (const char* type : {"application/json", "Application/JSON", "application/json; charset=utf-8", " application/json ;charset=UTF-8"})
    EXPECT_EQ(parse_json_body(R"({"a": 1})", type), Json({{"a", 1}})) << type;
  for (const char* type : {"text/plain", "application/x-www-form-urlencoded", "multipart/form-data; boundary=x", "application/jsonx", ""})
    EXPECT_EQ(refusal(R"({"a": 1})", type), 415) << type;
  EXPECT_EQ(refusal(R"({"a": 1})", std::nullopt), 415);
  // Nothing to read needs no type.
  EXPECT_EQ(parse_json_body(" \r\n", std::nullopt), Json::object());
}

TEST(JsonBody, DepthIsRefusedWhileParsing) {
  // Counting the outer object, this is 64 levels in all, the most allowed; the 65 levels on the
  // next line are refused.
  const std::string deepest = "{\"a\":" + nested(63) + "}";
  EXPECT_NO_THROW(parse_json_body(deepest, JsonType));
  EXPECT_EQ(refusal("{\"a\":" + nested(64) + "}"), 400);
  // Deep enough to overflow any stack that walks it: refused without building it.
  EXPECT_EQ(refusal("{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}"), 400);
  // These brackets are never closed, yet the depth refusal comes before the parser reaches the
  // missing end.
  EXPECT_EQ(refusal(std::string(200000, '[')), 400);
}

TEST(JsonBody, RefusesWhatTheDatabaseCannotHold) {
  struct Case {
    std::string body;
    int status;
  } cases[] = {
      {R"({"name": "a\u0000b"})", 400},            // NUL in a value
      {R"({"a\u0000": 1})", 400},                  // NUL in a key
      {R"({"list": ["ok", "\u0000"]})", 400},      // NUL deeper down
      {"{\"name\": \"\xff\xfe\"}", 400},           // not UTF-8
      {R"({"name": "\ud800"})", 400},              // a lone surrogate
      {"[1, 2]", 400},                             // not an object
      {"{\"name\": ", 400},                        // cut short
      {"{\"pad\": \"" + std::string(MaxJsonBytes, 'x') + "\"}", 413},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(c.body), c.status) << c.body.substr(0, 40);
  EXPECT_EQ(parse_json_body(R"({"name": "Caf\u00e9 \ud83d\ude00"})", JsonType)["name"], "Caf\xc3\xa9 \xf0\x9f\x98\x80");
}

}  // namespace
}  // namespace qm::http
