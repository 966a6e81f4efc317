/*
 * Implements the platform calls on GTK: everything that touches the window, view or dialogs is
 * posted to the main context, and callers on other threads block on a promise when they need an
 * answer. A file dialog sits in a mutex-guarded set from posting until it is shown, so close() can
 * fail the ones still waiting once the main loop is gone.
 */
#include "gtk/gtk_platform.hpp"

#include <future>
#include <stdexcept>

namespace qm::shell {

namespace {

constexpr const char* Closing = "el programa s'està tancant";

// Takes ownership of the heap copy made by post_to_main, so it is deleted after its single run;
// G_SOURCE_REMOVE keeps it from repeating.
gboolean run_posted(gpointer data) {
  std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(data));
  (*work)();
  return G_SOURCE_REMOVE;
}

}  // namespace

// With the default context, GLib runs the work at once on the thread that owns it and otherwise
// queues it for the main loop.
void GtkPlatform::post_to_main(std::function<void()> work) {
  g_main_context_invoke(nullptr, run_posted, new std::function<void()>(std::move(work)));
}

// Both parts are JSON-encoded so any name or payload becomes a valid script literal: name
// files-opened with a null payload dispatches "quillmate-shell:files-opened" with detail null,
// which the bridge's listen hands on.
void GtkPlatform::emit_event(std::string_view name, const nlohmann::json& payload) {
  std::string script = "window.dispatchEvent(new CustomEvent(" + nlohmann::json("quillmate-shell:" + std::string(name)).dump() +
                       ", { detail: " + payload.dump() + " }));";
  post_to_main([this, script] {
    if (view_) webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  });
}

std::optional<std::filesystem::path> GtkPlatform::run_file_dialog(std::function<GtkFileChooserNative*()> make) {
  auto waiting = std::make_shared<DialogAnswer>();
  std::future<std::optional<std::filesystem::path>> chosen = waiting->get_future();
  {
    // Registering under the lock close() takes means a request is either refused here or later
    // answered by close(), never lost.
    std::lock_guard lock(closing_);
    if (closed_) throw std::runtime_error(Closing);
    unanswered_.insert(waiting);
    post_to_main([this, waiting, make = std::move(make)] {
      {
        std::lock_guard lock(closing_);
        // close() has answered it already.
        if (!unanswered_.erase(waiting)) return;
      }
      // Reached only when erase succeeded, so close() can no longer touch this promise and it is
      // answered exactly once, here.
      show_file_dialog(make, *waiting);
    });
  }
  // Blocks until answered; a failure set by show_file_dialog or close() is rethrown here.
  return chosen.get();
}

void GtkPlatform::close() {
  std::lock_guard lock(closing_);
  closed_ = true;
  for (const auto& waiting : unanswered_) waiting->set_exception(std::make_exception_ptr(std::runtime_error(Closing)));
  unanswered_.clear();
}

void GtkPlatform::show_file_dialog(const std::function<GtkFileChooserNative*()>& make, DialogAnswer& answer) {
  GtkFileChooserNative* dialog = make();
  std::optional<std::filesystem::path> chosen;
  // Any response other than accept gives an empty result, not an error.
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    char* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    // A null filename, such as for a location outside the local file system, fails the request
    // instead of returning a path.
    if (!file) {
      g_object_unref(dialog);
      answer.set_exception(std::make_exception_ptr(std::runtime_error("camí no vàlid: the chosen entry is not a file")));
      return;
    }
    chosen = file;
    g_free(file);
  }
  g_object_unref(dialog);
  answer.set_value(chosen);
}

std::optional<std::filesystem::path> GtkPlatform::save_dialog(const SaveDialog& spec) {
  return run_file_dialog([this, spec] {
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(nullptr, window_, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_current_name(chooser, spec.suggested_name.c_str());
    if (spec.extension) {
      GtkFileFilter* filter = gtk_file_filter_new();
      std::string label = *spec.extension;
      // The filter's label is the extension upper-cased: extension pdf gives label PDF and pattern
      // *.pdf.
      for (char& c : label) c = static_cast<char>(g_ascii_toupper(c));
      gtk_file_filter_set_name(filter, label.c_str());
      gtk_file_filter_add_pattern(filter, ("*." + *spec.extension).c_str());
      gtk_file_chooser_add_filter(chooser, filter);
    }
    return dialog;
  });
}

std::optional<std::filesystem::path> GtkPlatform::open_dialog(const std::string& title) {
  return run_file_dialog([this, title] {
    return gtk_file_chooser_native_new(title.c_str(), window_, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  });
}

void GtkPlatform::raise_window() {
  post_to_main([this] {
    if (window_) gtk_window_present(window_);
  });
}

void GtkPlatform::set_window_title(const std::string& title) {
  post_to_main([this, title] {
    if (window_) gtk_window_set_title(window_, title.c_str());
  });
}

void GtkPlatform::open_uri(const std::string& uri) {
  std::promise<void> done;
  // Capturing by reference holds because this call waits on the future before its locals go away.
  post_to_main([&] {
    GError* error = nullptr;
    if (gtk_show_uri_on_window(window_, uri.c_str(), GDK_CURRENT_TIME, &error)) return done.set_value();
    std::string message = error ? error->message : "unknown error";
    g_clear_error(&error);
    done.set_exception(std::make_exception_ptr(std::runtime_error("no s'ha pogut obrir l'enllaç: " + message)));
  });
  done.get_future().get();
}

}  // namespace qm::shell
