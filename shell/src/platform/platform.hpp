#pragma once
// What the shell needs of the operating system's window toolkit. The GTK build implements it;
// a WebView2 build for Windows implements the same and leaves everything else alone.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qm::shell {

struct SaveDialog {
  std::string suggested_name;
  std::optional<std::string> extension;  // one file-type filter when present
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Runs `work` on the main thread, where every window operation happens.
  virtual void post_to_main(std::function<void()> work) = 0;
  // Delivers an event to the page; callable from any thread.
  virtual void emit_event(std::string_view name, const nlohmann::json& payload) = 0;
  // Native dialogs; called from worker threads, they block until the user answers. Throw on failure.
  virtual std::optional<std::filesystem::path> save_dialog(const SaveDialog& dialog) = 0;
  virtual std::optional<std::filesystem::path> open_dialog(const std::string& title) = 0;
  // Restores the main window from minimised and gives it focus.
  virtual void raise_window() = 0;
  virtual void set_window_title(const std::string& title) = 0;
  // Opens an address in the user's default application; throws on failure.
  virtual void open_uri(const std::string& uri) = 0;
};

}  // namespace qm::shell
