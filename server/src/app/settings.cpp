/*
 * Reads the command line into Options and loads Settings. Settings start from QM_-prefixed
 * environment variables and are then overlaid by an optional KEY=VALUE file. Options are validated
 * per role once all flags are read, and Settings::get treats an empty value as unset.
 */
#include "app/settings.hpp"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace qm::app {

namespace {

const char* Usage =
    "usage: quillmate-server local --schema FILE --data-dir DIR --api-port N --pg-port N [--client-dir DIR] [--config FILE]\n"
    "       quillmate-server cloud --database-url URL --api-port N [--schema FILE] [--client-dir DIR] [--config FILE]";

// from_chars must consume the whole string and land in 0..65535. "80x" fails because p stops at
// 'x', "70000" fails the range, and an empty string fails with an error code; 0 is accepted.
int parse_port(const std::string& name, const std::string& value) {
  int port = -1;
  auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
  if (ec != std::errc() || p != value.data() + value.size() || port < 0 || port > 65535)
    throw std::invalid_argument(name + " must be a port number\n" + Usage);
  return port;
}

}  // namespace

Options parse_options(const std::vector<std::string>& args) {
  if (args.empty() || (args[0] != "local" && args[0] != "cloud")) throw std::invalid_argument(Usage);
  Options o;
  o.role = args[0] == "local" ? Role::Local : Role::Cloud;
  // Flags are read in pairs. A repeated flag keeps its last value, and whatever follows a flag is
  // taken as its value even if it starts with "--".
  for (size_t i = 1; i < args.size(); i += 2) {
    const std::string& flag = args[i];
    if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value\n" + Usage);
    const std::string& value = args[i + 1];
    if (flag == "--schema") o.schema = value;
    else if (flag == "--data-dir") o.data_dir = value;
    else if (flag == "--database-url") o.database_url = value;
    else if (flag == "--api-port") o.api_port = parse_port(flag, value);
    else if (flag == "--pg-port") o.pg_port = parse_port(flag, value);
    else if (flag == "--client-dir") o.client_dir = value;
    else if (flag == "--config") o.config = value;
    else throw std::invalid_argument("unknown option " + flag + "\n" + Usage);
  }
  // Role requirements are checked only after the loop, so flags may come in any order.
  if (o.role == Role::Local && (o.schema.empty() || o.data_dir.empty()))
    throw std::invalid_argument(std::string("local needs --schema and --data-dir\n") + Usage);
  if (o.role == Role::Cloud && o.database_url.empty())
    throw std::invalid_argument(std::string("cloud needs --database-url\n") + Usage);
  return o;
}

std::map<std::string, std::string> parse_settings_text(std::string_view text) {
  std::map<std::string, std::string> out;
  std::istringstream in{std::string(text)};
  std::string line;
  // Strips spaces, tabs and CRs at both ends, so CRLF files parse like LF files; an all-blank line
  // becomes empty.
  auto trim = [](std::string s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  };
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    // The split is at the first '=', so "QM_C=a=b" gives value "a=b"; a later line with the same
    // key replaces the earlier one.
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    out[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
  }
  return out;
}

Settings Settings::load(const std::optional<std::string>& config_file) {
  std::map<std::string, std::string> values;
  // Only environment variables whose names start with "QM_" are taken; the file below may set any
  // key and overrides them.
  for (char** e = environ; *e; ++e) {
    std::string_view kv(*e);
    if (kv.substr(0, 3) != "QM_") continue;
    size_t eq = kv.find('=');
    if (eq != std::string_view::npos) values[std::string(kv.substr(0, eq))] = std::string(kv.substr(eq + 1));
  }
  if (config_file) {
    std::ifstream in(*config_file);
    // A named file that cannot be opened is an error, not an empty overlay.
    if (!in) throw std::runtime_error("cannot read the settings file " + *config_file);
    std::stringstream ss;
    ss << in.rdbuf();
    for (auto& [k, v] : parse_settings_text(ss.str())) values[k] = v;
  }
  return Settings(std::move(values));
}

std::string Settings::get(const std::string& name, const std::string& fallback) const {
  auto it = values_.find(name);
  // An empty value counts as absent. A file line "QM_X=" therefore hides an environment value and
  // makes get return the fallback.
  return it == values_.end() || it->second.empty() ? fallback : it->second;
}

}  // namespace qm::app
