#pragma once
// The engines this server runs for its users, from its settings: QM_ENGINES lists "id=path"
// pairs (the cloud's default is Debian's Stockfish as `sf`), QM_ENGINE_THREADS and
// QM_ENGINE_HASH_MB size each, and the caps bound how many run at once.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.hpp"

namespace qm::engines {

struct ServerEngine {
  std::string id;
  std::string path;
  int threads = 1;
  int hash_mb = 256;
  // An engine the user linked on their own computer: its threads and memory are theirs to set,
  // and it starts with their stored settings.
  bool own_machine = false;
  std::vector<std::pair<std::string, std::string>> values;
};

struct EngineCaps {
  int per_server = 4;
  int per_user = 2;
  std::chrono::seconds search_limit{0};  // longest search before the server stops it; 0: none
};

// Throws std::runtime_error naming the setting that is not valid.
std::vector<ServerEngine> server_engines(const app::Settings& settings, app::Role role);
EngineCaps engine_caps(const app::Settings& settings, app::Role role);

}  // namespace qm::engines
