#pragma once
// Asks a program whether it speaks UCI, and what it calls itself and offers.
#include <optional>
#include <string>
#include <vector>

#include "engines/uci_lines.hpp"

namespace qm::engines {

struct ProbedEngine {
  std::string name;
  std::vector<UciOption> options;
};

// Nothing when the program cannot be started or says no "uciok" within the handshake time.
std::optional<ProbedEngine> probe_engine(const std::string& path);

// Those of the known engine programs found in PATH and /usr/games, by absolute path.
std::vector<std::string> installed_engine_programs();

}  // namespace qm::engines
