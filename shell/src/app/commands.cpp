/*
 * Runs the commands the page sends to the shell. dispatch_command looks the call's name up in a
 * fixed table and runs quick entries at once on the caller's thread. Entries marked as waiting go
 * to the context's worker threads. Either way, any std::exception from a handler becomes a
 * CommandError passed to the reply. Handlers read JSON args or, for downloads, the raw body and
 * x-filename header, and act only through the context's backend, opened-file queue, platform and
 * downloads folder.
 */
#include "app/commands.hpp"

#include <stdexcept>
#include <system_error>

#include "app/file_writes.hpp"
#include "rules/display_path.hpp"
#include "rules/download_names.hpp"
#include "rules/native_menu.hpp"

namespace qm::shell {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A message meant for the page. run() turns it, like any other std::exception, into the
// CommandError text.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Download {
  std::string content;
  std::string name;
};

// A missing body is an error. A missing or unreadable x-filename header becomes an empty wanted
// name, which sanitize_download_name still has to turn into a usable one.
Download parse_download_request(const CommandCall& call) {
  if (!call.body) throw Failure("el contingut del fitxer no ha arribat en binari");
  std::string wanted = call.filename_header ? header_file_name(*call.filename_header).value_or("") : "";
  return {*call.body, sanitize_download_name(wanted)};
}

// Finding and creating the folder can each fail, and each failure is reworded for the page.
// save_new_file keeps existing files; repeated saves of "game.pgn" give "game (2).pgn", then "game
// (3).pgn".
json save_download(CommandContext& context, const CommandCall& call) {
  Download download = parse_download_request(call);
  fs::path folder;
  try {
    folder = context.downloads_dir();
  } catch (const std::exception& e) {
    throw Failure(std::string("no trobo la carpeta de baixades: ") + e.what());
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw Failure("no puc crear la carpeta: " + ec.message());
  return display_path(save_new_file(folder, download.name, download.content));
}

json save_download_as(CommandContext& context, const CommandCall& call) {
  Download download = parse_download_request(call);
  SaveDialog dialog{download.name, std::nullopt};
  // The extension is what follows the last dot, and only when something does. "a.pgn" gives "pgn",
  // while "a." and "a" give none.
  if (auto dot = download.name.rfind('.'); dot != std::string::npos && dot + 1 < download.name.size())
    dialog.extension = download.name.substr(dot + 1);
  std::optional<fs::path> chosen;
  try {
    chosen = context.platform.save_dialog(dialog);
  } catch (const std::exception& e) {
    throw Failure(std::string("no s'ha pogut obrir el diàleg: ") + e.what());
  }
  // A cancelled dialog answers null and writes nothing.
  if (!chosen) return nullptr;
  replace_file(*chosen, download.content);
  return display_path(*chosen);
}

json pick_file(CommandContext& context, const CommandCall& call) {
  // value() returns a null json for a missing title, so a missing title is refused just like a
  // number.
  const json& title = call.args.value("title", json());
  if (!title.is_string()) throw Failure("invalid args `title` for command `pick_file`: a text is required");
  std::optional<fs::path> chosen;
  try {
    chosen = context.platform.open_dialog(title.get<std::string>());
  } catch (const std::exception& e) {
    throw Failure(std::string("no s'ha pogut obrir el diàleg: ") + e.what());
  }
  return chosen ? json(display_path(*chosen)) : json(nullptr);
}

json ensure_local_backend(CommandContext& context) {
  EnsureResult result = context.backend.ensure();
  // ensure() reports failure by leaving `base` empty, and the error text goes to the page as it
  // is.
  if (!result.base) throw Failure(result.error);
  return *result.base;
}

// Only addresses that belong in another program; anything else could run something.
bool is_external_address(const std::string& uri) {
  // rfind from position 0 is a prefix test, and it is case-sensitive: "file:", bare paths and
  // upper-case schemes are refused.
  for (const char* scheme : {"http://", "https://", "mailto:", "tel:"})
    if (uri.rfind(scheme, 0) == 0) return true;
  return false;
}

// Returns the json string, which callers convert to std::string when they take it.
json text_argument(const CommandCall& call, const char* name) {
  const json& value = call.args.value(name, json());
  if (!value.is_string()) throw Failure(std::string("invalid args `") + name + "` for command `" + call.name + "`: a text is required");
  return value;
}

using Handler = json (*)(CommandContext&, const CommandCall&);

struct Command {
  const char* name;
  bool waits;  // runs on a worker thread
  Handler run;
};

// Looked up by name from top to bottom; the first entry whose name matches is the one run.
const Command Commands[] = {
    {"local_backend_status", false,
     [](CommandContext& c, const CommandCall&) -> json {
       BackendStatus s = c.backend.status();
       return {{"phase", s.phase}, {"firstRun", s.first_run}};
     }},
    {"ensure_local_backend", true, [](CommandContext& c, const CommandCall&) { return ensure_local_backend(c); }},
    {"stop_local_backend", true,
     [](CommandContext& c, const CommandCall&) -> json {
       c.backend.stop();
       return nullptr;
     }},
    {"take_opened_files", false,
     [](CommandContext& c, const CommandCall&) -> json {
       json files = json::array();
       // take() hands each queued file over once, so a second call returns an empty array.
       for (const TicketedFile& f : c.opened.take()) files.push_back({{"path", display_path(f.path)}, {"ticket", f.ticket}});
       return files;
     }},
    {"save_download", false, save_download},
    {"save_download_as", true, save_download_as},
    {"pick_file", true, pick_file},
    {"set_native_menu", false,
     [](CommandContext&, const CommandCall& call) -> json {
       // Linux keeps the window's own frame and shows no menu bar; the description is only checked.
       if (!parse_native_menu_spec(call.args.value("spec", json())))
         throw Failure("invalid args `spec` for command `set_native_menu`: not a menu description");
       return nullptr;
     }},
    {"open_external", false,
     [](CommandContext& c, const CommandCall& call) -> json {
       std::string uri = text_argument(call, "url");
       // A refused address never reaches the platform.
       if (!is_external_address(uri)) throw Failure("adreça no permesa: " + uri);
       c.platform.open_uri(uri);
       return nullptr;
     }},
    {"set_window_title", false,
     [](CommandContext& c, const CommandCall& call) -> json {
       c.platform.set_window_title(text_argument(call, "title"));
       return nullptr;
     }},
};

// Only std::exception is caught, so handlers report failure by throwing.
CommandResult run(CommandContext& context, const Command& command, const CommandCall& call) {
  try {
    return command.run(context, call);
  } catch (const std::exception& e) {
    return CommandError{e.what()};
  }
}

}  // namespace

void dispatch_command(CommandContext& context, CommandCall call, Reply reply) {
  for (const Command& command : Commands) {
    if (call.name != command.name) continue;
    // Quick commands reply before dispatch_command returns.
    if (!command.waits) return reply(run(context, command, call));
    // The worker holds `context` and `command` by reference. `command` lies in the static table,
    // and the context's workers are joined before the rest of it goes. The call and the reply are
    // moved into the closure so they outlive this frame.
    context.workers.start([&context, &command, call = std::move(call), reply = std::move(reply)] { reply(run(context, command, call)); });
    return;
  }
  reply(CommandError{"command " + call.name + " not found"});
}

}  // namespace qm::shell
