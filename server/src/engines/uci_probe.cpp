/*
 * Starts a candidate program under a memory cap, sends "uci", and gathers its id name and option
 * lines until "uciok" arrives or ten seconds pass. Once a process is started, both pipes are
 * closed and the process is killed whether or not the handshake succeeded.
 * installed_engine_programs looks up a fixed list of program names in the absolute folders of PATH
 * and then in /usr/games.
 */
#include "engines/uci_probe.hpp"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engines/engine_process.hpp"

namespace qm::engines {

namespace {

constexpr std::chrono::seconds HandshakeTime{10};
// 2048 shifted left by 20 bits is 2048 × 1048576 bytes, i.e. 2 GiB.
constexpr std::uint64_t ProbeMemory = 2048ull << 20;

// Engines packaged for Linux that speak UCI.
const char* const KnownEngines[] = {"stockfish", "lc0", "fairy-stockfish", "ethereal", "berserk", "rubichess", "koivisto", "igel",
                                    "arasan", "fruit", "toga2", "komodo", "dragon", "seer", "weiss", "caissa", "obsidian"};

}  // namespace

std::optional<ProbedEngine> probe_engine(const std::string& path) {
  // A path that is not executable fails before any process is started.
  if (access(path.c_str(), X_OK) != 0) return std::nullopt;
  EngineProcess p;
  try {
    p = spawn_engine(path, ProbeMemory);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const char hello[] = "uci\n";
  std::optional<ProbedEngine> out;
  // The handshake runs only if all four bytes of "uci\n" (the array's NUL is left out) go in one
  // write. Otherwise out stays empty, but the cleanup below still runs.
  if (write(p.to_engine, hello, sizeof hello - 1) == ssize_t(sizeof hello - 1)) {
    ProbedEngine engine;
    LineSplitter splitter;
    bool done = false;
    const auto deadline = std::chrono::steady_clock::now() + HandshakeTime;
    char buffer[8192];
    while (!done) {
      // The time left is recomputed on every pass, so the total wait never passes the deadline
      // however many reads it takes.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      pollfd fd{p.from_engine, POLLIN, 0};
      // A timeout, a poll error or a closed pipe ends the loop without "uciok".
      if (left <= 0 || poll(&fd, 1, int(left)) != 1) break;
      const ssize_t n = read(p.from_engine, buffer, sizeof buffer);
      if (n <= 0) break;
      splitter.feed(std::string_view(buffer, std::size_t(n)), [&](std::string_view line) {
        const OutputKind kind = classify_output(line);
        // substr(8) skips the eight characters of "id name ".
        if (kind == OutputKind::IdName) engine.name = std::string(line.substr(8));
        if (kind == OutputKind::Option)
          if (auto o = parse_option_line(line)) engine.options.push_back(std::move(*o));
        if (kind == OutputKind::UciOk) done = true;
      });
    }
    // Names and options gathered before a timeout are thrown away unless "uciok" arrived.
    if (done) out = std::move(engine);
  }
  close(p.to_engine);
  close(p.from_engine);
  kill_engine(p.pid);
  // Without an id name, the file name of the path is used, e.g. "/usr/games/igel" gives "igel".
  if (out && out->name.empty()) out->name = std::filesystem::path(path).filename().string();
  return out;
}

std::vector<std::string> installed_engine_programs() {
  std::vector<std::string> folders;
  // If PATH is unset, no PATH folders are searched. Relative entries are skipped.
  std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(path, folder, ':');)
    if (!folder.empty() && folder.front() == '/') folders.push_back(folder);
  folders.push_back("/usr/games");
  std::vector<std::string> out;
  for (const char* name : KnownEngines)
    for (const std::string& folder : folders) {
      std::error_code ec;
      // The candidate is resolved through existing symlinks, so two names pointing at one binary
      // are listed once.
      const auto program = std::filesystem::weakly_canonical(std::filesystem::path(folder) / name, ec);
      if (ec || access(program.c_str(), X_OK) != 0) continue;
      if (std::find(out.begin(), out.end(), program.string()) == out.end()) out.push_back(program.string());
      // The first folder holding a name wins, in PATH order with /usr/games last, even when that
      // path was already listed.
      break;
    }
  return out;
}

}  // namespace qm::engines
