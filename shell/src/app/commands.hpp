#pragma once
// The commands the page may call on the shell, by name.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/opened_files.hpp"
#include "app/worker_threads.hpp"
#include "backend/local_backend.hpp"
#include "platform/platform.hpp"

namespace qm::shell {

struct CommandCall {
  std::string name;
  nlohmann::json args = nlohmann::json::object();
  std::optional<std::string> body = {};             // raw bytes of a download
  std::optional<std::string> filename_header = {};  // "x-filename" of a download
};

struct CommandError {
  std::string message;
};

using CommandResult = std::variant<nlohmann::json, CommandError>;
using Reply = std::function<void(CommandResult)>;

struct CommandContext {
  LocalBackend& backend;
  OpenedFiles& opened;
  Platform& platform;
  std::function<std::filesystem::path()> downloads_dir;
  WorkerThreads workers = {};  // joined before the rest of the context goes
};

// Quick commands answer before returning; the ones that wait (backend start and stop, dialogs)
// answer later from a worker thread, so the window keeps drawing.
void dispatch_command(CommandContext& context, CommandCall call, Reply reply);

}  // namespace qm::shell
