/*
 * Turns server settings into the list of engines this server runs and the caps on sessions. Every
 * numeric setting goes through one strict parser that returns the fallback for an empty value and
 * otherwise accepts only a whole number from 0 to its maximum. QM_ENGINES is a comma-separated
 * list of id=path pairs, and all engines share the thread and hash sizes.
 */
#include "engines/engine_catalogue.hpp"

#include <charconv>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace qm::engines {

namespace {

int whole(const app::Settings& settings, const std::string& name, int fallback, int max) {
  const std::string text = settings.get(name);
  if (text.empty()) return fallback;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A sign, trailing text such as "12abc", or a value out of range all throw; "-1" parses but
  // fails the range check.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
    throw std::runtime_error(name + " must be a whole number from 0 to " + std::to_string(max));
  return value;
}

}  // namespace

std::vector<ServerEngine> server_engines(const app::Settings& settings, app::Role role) {
  // The desktop's engines are its users' own, linked one by one.
  if (role == app::Role::Local) return {};
  // The parser accepts 0, but it is raised to 1 here; the same holds for the hash size.
  const int threads = std::max(1, whole(settings, "QM_ENGINE_THREADS", 1, 1024));
  const int hash = std::max(1, whole(settings, "QM_ENGINE_HASH_MB", 256, 1 << 20));
  std::vector<ServerEngine> out;
  std::stringstream list(settings.get("QM_ENGINES", "sf=/usr/games/stockfish"));
  std::string item;
  while (std::getline(list, item, ',')) {
    const size_t eq = item.find('=');
    // Each item needs a non-empty id, an '=' and a path starting with '/'; an empty item, as from
    // ",,", throws too.
    if (eq == std::string::npos || eq == 0 || item.size() == eq + 1 || item[eq + 1] != '/')
      throw std::runtime_error("QM_ENGINES holds id=path pairs with absolute paths, not \"" + item + "\"");
    out.push_back({item.substr(0, eq), item.substr(eq + 1), threads, hash});
  }
  return out;
}

EngineCaps engine_caps(const app::Settings& settings, app::Role role) {
  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  // Sessions per server default to the core count, at least 1; the search limit defaults to 300 s
  // in the cloud role and to 0, no limit, otherwise.
  return {whole(settings, "QM_ENGINE_SESSIONS", cores, 100000), whole(settings, "QM_ENGINE_SESSIONS_PER_USER", 2, 1000),
          std::chrono::seconds(whole(settings, "QM_ENGINE_SEARCH_SECONDS", role == app::Role::Cloud ? 300 : 0, 86400))};
}

}  // namespace qm::engines
