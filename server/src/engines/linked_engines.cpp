/*
 * Stores and reads the linked engines in the linked_engines table and checks the settings stored
 * with them. Rows are read through one column list and turned into LinkedEngine by engine_of; the
 * options, values and search columns come back as JSON text. link_engine writes options in the
 * JSON form that option_from_json reads back. checked_values and checked_search vet what a PATCH
 * stores, and offer_native_engine links the fixed native engine once per user, recording the offer
 * in native_engine_offered.
 */
#include "engines/linked_engines.hpp"

#include <unistd.h>

#include <algorithm>
#include <thread>

#include "engines/uci_probe.hpp"

namespace qm::engines {

namespace {

constexpr const char* NativeEngine = "/usr/games/stockfish";

// Reads an option as option_json stored it; a missing key falls back to an empty string, 0 or an
// empty list, so a button stored without a default reads back with an empty one.
UciOption option_from_json(const http::Json& j) {
  UciOption o;
  o.name = j.value("name", "");
  o.type = j.value("type", "");
  o.default_value = j.value("default", "");
  o.min = j.value("min", 0LL);
  o.max = j.value("max", 0LL);
  o.vars = j.value("vars", std::vector<std::string>{});
  return o;
}

// Column indexes follow Columns: id, path, name, options, values, search, shared. shared arrives
// in PostgreSQL's text form, where true is "t".
LinkedEngine engine_of(const db::Result& r, int row) {
  LinkedEngine e;
  e.id = std::stoll(r.text(row, 0));
  e.path = r.text(row, 1);
  e.name = r.text(row, 2);
  for (const auto& o : http::Json::parse(r.text(row, 3))) e.options.push_back(option_from_json(o));
  e.values = http::Json::parse(r.text(row, 4));
  e.search = http::Json::parse(r.text(row, 5));
  e.shared = r.text(row, 6) == "t";
  return e;
}

// Ends in a space so callers append their WHERE clause directly.
constexpr const char* Columns = "SELECT id, path, name, options::text, values::text, search::text, shared FROM linked_engines ";

}  // namespace

// Writes only the keys the type uses: no default for a button, min and max only for spin, vars
// only for combo; a spin Hash with min 1 and max 1024 gives name, type, default, min and max.
http::Json option_json(const UciOption& o) {
  http::Json j{{"name", o.name}, {"type", o.type}};
  if (o.type != "button") j["default"] = o.default_value;
  if (o.type == "spin") j["min"] = o.min, j["max"] = o.max;
  if (o.type == "combo") j["vars"] = o.vars;
  return j;
}

std::vector<LinkedEngine> linked_engines(db::Connection& c, std::int64_t user) {
  // Ordered by id, so the list keeps the order engines were linked in.
  const db::Result r = c.exec(std::string(Columns) + "WHERE user_id = $1 ORDER BY id", {std::to_string(user)});
  std::vector<LinkedEngine> out;
  for (int i = 0; i < r.rows(); ++i) out.push_back(engine_of(r, i));
  return out;
}

// The id is matched together with the user, so another user's engine reads as nothing.
std::optional<LinkedEngine> linked_engine(db::Connection& c, std::int64_t user, std::int64_t id) {
  const db::Result r = c.exec(std::string(Columns) + "WHERE user_id = $1 AND id = $2", {std::to_string(user), std::to_string(id)});
  if (r.rows() == 0) return std::nullopt;
  return engine_of(r, 0);
}

std::optional<std::int64_t> link_engine(db::Connection& c, std::int64_t user, const std::string& path, const std::string& name,
                                        const std::vector<UciOption>& options, const http::Json& values) {
  http::Json list = http::Json::array();
  for (const UciOption& o : options) list.push_back(option_json(o));
  // A duplicate (user_id, path) inserts no row and returns none, which becomes the nullopt below.
  const db::Result r = c.exec(
      "INSERT INTO linked_engines (user_id, path, name, options, values) VALUES ($1, $2, $3, $4::jsonb, $5::jsonb) "
      "ON CONFLICT (user_id, path) DO NOTHING RETURNING id",
      {std::to_string(user), path, name, list.dump(), values.dump()});
  if (r.rows() == 0) return std::nullopt;
  return std::stoll(r.text(0, 0));
}

// Builds a fresh object, so the result holds only checked names. A value must first be of the
// option's JSON kind (boolean for check, integer for spin, string otherwise), then pass
// checked_option_value. The JSON as given is stored, not the normalised text, so a combo choice is
// kept in the case the client sent.
http::Json checked_values(const LinkedEngine& engine, const http::Json& values) {
  if (!values.is_object()) http::fail(400, "bad_request", "values must be an object.");
  http::Json out = http::Json::object();
  for (const auto& [name, value] : values.items()) {
    const auto option = std::find_if(engine.options.begin(), engine.options.end(), [&](const UciOption& o) { return o.name == name; });
    if (option == engine.options.end()) http::fail(400, "bad_request", "The engine has no option " + name + ".");
    if (path_option(*option) || option->type == "button") http::fail(400, "bad_request", "The option " + name + " cannot be set here.");
    const bool kind_ok = option->type == "check" ? value.is_boolean() : option->type == "spin" ? value.is_number_integer() : value.is_string();
    if (!kind_ok) http::fail(400, "bad_request", "The option " + name + " has a value of the wrong kind.");
    std::string error;
    if (!checked_option_value(*option, value_text(value), error)) http::fail(400, "bad_request", error + ".");
    out[name] = value;
  }
  return out;
}

http::Json checked_search(const http::Json& search) {
  // Anything but an object reads as kind "" and is refused below; infinite ignores any value given
  // with it.
  const std::string kind = search.is_object() ? search.value("kind", "") : "";
  if (kind == "infinite") return {{"kind", "infinite"}};
  if (kind != "depth" && kind != "movetime" && kind != "nodes") http::fail(400, "bad_request", "limit.kind is infinite, depth, movetime or nodes.");
  const auto value = search.find("value");
  // The value must be a JSON integer of at least 1; a float such as 5.0 is refused.
  if (value == search.end() || !value->is_number_integer() || *value < 1) http::fail(400, "bad_request", "limit.value is a whole number above 0.");
  // The socket refuses larger ones: a stored limit must always start a search.
  const long long max = kind == "depth" ? 245 : kind == "movetime" ? 24LL * 3600 * 1000 : 1'000'000'000'000LL;
  if (value->get<long long>() > max) http::fail(400, "bad_request", "limit.value is out of range.");
  return {{"kind", kind}, {"value", *value}};
}

// Booleans become true or false rather than 1 or 0, integers print in decimal, strings go
// unquoted, and any other JSON falls back to its serialized form.
std::string value_text(const http::Json& value) {
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// Reading first means that once the offer is made, each call costs one query and never runs the
// program.
void offer_native_engine(db::Pool& pool, std::int64_t user) {
  const bool offered = pool.read([&](db::Connection& c) {
    return c.exec("SELECT 1 FROM native_engine_offered WHERE user_id = $1", {std::to_string(user)}).rows() > 0;
  });
  if (offered) return;
  // The probe runs before the transaction opens, so a slow program does not hold it open.
  const auto probed = probe_engine(NativeEngine);
  pool.transaction([&](db::Connection& c) {
    if (c.exec("INSERT INTO native_engine_offered (user_id) VALUES ($1) ON CONFLICT DO NOTHING RETURNING 1", {std::to_string(user)}).rows() == 0)
      return;  // another request got there first
    // The offer row is written even when the probe failed, so a computer without the program is
    // not probed again for this user.
    if (!probed) return;
    http::Json values = http::Json::object();
    for (const UciOption& o : probed->options) {
      if (o.type != "spin") continue;
      // Threads takes the core count, at least 1 when hardware_concurrency reports 0, and Hash
      // takes 256, each clamped to the option's own range; with 8 cores and a max of 1024, Threads
      // is 8.
      if (o.name == "Threads") values["Threads"] = std::clamp<long long>(std::max(1u, std::thread::hardware_concurrency()), o.min, o.max);
      if (o.name == "Hash") values["Hash"] = std::clamp<long long>(256, o.min, o.max);
    }
    link_engine(c, user, NativeEngine, probed->name, probed->options, values);
  });
}

}  // namespace qm::engines
