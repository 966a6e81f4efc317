#pragma once
// The GTK 3 + WebKitGTK side of the shell: the one window, its web view, dialogs, links.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <future>
#include <memory>
#include <mutex>
#include <set>

#include "platform/platform.hpp"

namespace qm::shell {

class GtkPlatform final : public Platform {
 public:
  void attach(GtkWindow* window, WebKitWebView* view) {
    window_ = window;
    view_ = view;
  }

  void post_to_main(std::function<void()> work) override;
  void emit_event(std::string_view name, const nlohmann::json& payload) override;
  std::optional<std::filesystem::path> save_dialog(const SaveDialog& dialog) override;
  std::optional<std::filesystem::path> open_dialog(const std::string& title) override;
  void raise_window() override;
  void set_window_title(const std::string& title) override;
  void open_uri(const std::string& uri) override;

  // Once the main loop has ended: a dialog asked for now, or posted but not yet shown, fails at
  // once, so no worker waits for an answer that cannot come.
  void close();

 private:
  using DialogAnswer = std::promise<std::optional<std::filesystem::path>>;
  // Runs a dialog on the main thread and waits here, on a worker, for its answer.
  std::optional<std::filesystem::path> run_file_dialog(std::function<GtkFileChooserNative*()> make);
  static void show_file_dialog(const std::function<GtkFileChooserNative*()>& make, DialogAnswer& answer);

  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::mutex closing_;  // guards the two below
  bool closed_ = false;
  std::set<std::shared_ptr<DialogAnswer>> unanswered_;  // posted to the main thread, not shown yet
};

}  // namespace qm::shell
