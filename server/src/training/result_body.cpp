/*
 * Validates the fields of a training answer body and turns them into the values the routes store:
 * counts, a result id, a bigint[] literal of failed nodes, a timestamp and a saved state. Bad
 * fields are rejected with 400, and oversized state with 413.
 */
#include "training/result_body.hpp"

#include <cctype>
#include <cmath>

#include "auth/crypto.hpp"
#include "collections/access.hpp"
#include "training/instant.hpp"

namespace qm::training {

namespace {

constexpr std::int64_t QueuedResultWindowMs = 7 * DayMs;
constexpr std::size_t MaxStateBytes = 512 * 1024;
constexpr std::size_t MaxLeafIds = 10'000;

// Floors before the range check: 3.9 gives 3, while -0.5 floors to -1 and fails. A missing or
// non-number value is 0 when required and none otherwise.
std::optional<int> count(const http::Json& body, const char* name, bool required) {
  auto it = body.find(name);
  if (it == body.end() || !it->is_number()) return required ? std::optional<int>(0) : std::nullopt;
  const double v = std::floor(it->get<double>());
  if (v < 0 || v > MaxMoveCount) http::fail(400, "bad_request", std::string("'") + name + "' must lie between 0 and 100000.");
  return static_cast<int>(v);
}

// Accepts the 8-4-4-4-12 layout: dashes at 8, 13, 18 and 23, and hex digits of either case
// elsewhere.
bool is_uuid(const std::string& s) {
  if (s.size() != 36) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

}  // namespace

AttemptResult parse_result(const http::Json& body) {
  auto success = body.find("success");
  if (success == body.end() || !success->is_boolean()) http::fail(400, "bad_request", "'success' must be true or false.");
  AttemptResult r;
  r.success = success->get<bool>();
  r.correctMoves = *count(body, "correctMoves", true);
  r.wrongMoves = *count(body, "wrongMoves", true);
  r.linesTrained = count(body, "linesTrained", false);
  r.linesTotal = count(body, "linesTotal", false);
  return r;
}

std::optional<std::string> failed_leaf_ids(const http::Json& body) {
  auto it = body.find("failedLeafIds");
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!it->is_array() || it->size() > MaxLeafIds) http::fail(400, "bad_request", "'failedLeafIds' must be a list of node ids.");
  // Three ids give "{1,2,3}"; an empty list gives "{}".
  std::string out = "{";
  for (const auto& id : *it) {
    // Each entry must be a string that `collections::parse_id` accepts; a JSON number is rejected.
    auto parsed = id.is_string() ? collections::parse_id(id.get<std::string>()) : std::nullopt;
    if (!parsed) http::fail(400, "bad_request", "'failedLeafIds' must be a list of node ids.");
    if (out.size() > 1) out += ',';
    out += std::to_string(*parsed);
  }
  return out + "}";
}

std::string result_id(const http::Json& body) {
  auto it = body.find("resultId");
  if (it == body.end() || it->is_null()) return auth::random_uuid();
  if (!it->is_string() || !is_uuid(it->get<std::string>())) http::fail(400, "bad_request", "'resultId' must be a UUID.");
  std::string id = it->get<std::string>();
  // Lower-casing makes the same UUID, sent in another case, match the same stored result.
  for (char& ch : id) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return id;
}

std::int64_t answered_at(const http::Json& body, std::int64_t now, std::optional<std::int64_t> not_before) {
  auto it = body.find("at");
  if (it == body.end() || it->is_null()) return now;
  std::optional<std::int64_t> at = it->is_string() ? ms_from_iso(it->get<std::string>()) : std::nullopt;
  if (!at) http::fail(400, "bad_request", "'at' must be a time such as 2026-03-29T18:04:05.000Z.");
  // An `at` eight days old, in the future, or earlier than the last attempt falls back to `now`
  // rather than failing.
  const bool in_window = *at <= now && *at >= now - QueuedResultWindowMs && (!not_before || *at >= *not_before);
  return in_window ? *at : now;
}

http::Json saved_state(const http::Json& body) {
  auto it = body.find("state");
  if (it == body.end() || it->is_null()) return nullptr;
  if (!it->is_object()) http::fail(400, "bad_request", "'state' must be an object or null.");
  // The limit applies to the serialised object: 524,288 bytes.
  if (it->dump().size() > MaxStateBytes) http::fail(413, "payload_too_large", "The saved state is too large.");
  return *it;
}

}  // namespace qm::training
