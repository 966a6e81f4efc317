#pragma once
// Command line and settings. Settings come from the environment, overridden by
// an optional file of KEY=VALUE lines (--config FILE); names are listed in the README.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::app {

enum class Role { Local, Cloud };

struct Options {
  Role role = Role::Local;
  std::string schema;     // schema file with every migration
  std::string data_dir;   // local: the PostgreSQL cluster folder
  std::string database_url;  // cloud
  int api_port = 3199;
  int pg_port = 5440;
  std::optional<std::string> client_dir;
  std::optional<std::string> config;
};

// Parses the command line after the program name; throws std::invalid_argument with a usage message.
Options parse_options(const std::vector<std::string>& args);

// KEY=VALUE lines; blank lines and lines starting with '#' are skipped.
std::map<std::string, std::string> parse_settings_text(std::string_view text);

class Settings {
 public:
  Settings(std::map<std::string, std::string> values) : values_(std::move(values)) {}
  static Settings load(const std::optional<std::string>& config_file);
  std::string get(const std::string& name, const std::string& fallback = "") const;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace qm::app
