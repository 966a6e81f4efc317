// quillmate: the desktop program. One window on the compiled-in client, the local backend beside it.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/commands.hpp"
#include "app/shell_paths.hpp"
#include "backend/exit_path.hpp"
#include "gtk/gtk_platform.hpp"
#include "gtk/main_window.hpp"
#include "rules/file_arguments.hpp"

namespace qm::shell {
namespace {

struct Shell {
  GtkPlatform platform;
  // For this run only: the files handed to the page are signed with it, and the backend checks them.
  std::string ticket_key = new_ticket_key();
  OpenedFiles opened{ticket_key};
  std::unique_ptr<LocalBackend> backend;
  std::unique_ptr<CommandContext> commands;
  std::unique_ptr<ExitPath> exit;
  GtkApplication* app = nullptr;
  std::optional<MainWindow> main;
  bool automation = false;
};

void push_opened_files(Shell& shell, const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  shell.opened.push(paths);
  shell.platform.emit_event("files-opened", nullptr);
  shell.platform.raise_window();
}

// Every way out passes here: the backend gets its "shutdown" and up to its grace before the process ends.
void request_exit(Shell& shell) {
  if (shell.main) save_window_geometry(shell.main->window);
  if (shell.exit->request() && shell.main) gtk_widget_hide(GTK_WIDGET(shell.main->window));
}

gboolean on_close(GtkWidget*, GdkEvent*, gpointer data) {
  request_exit(*static_cast<Shell*>(data));
  return TRUE;
}

// The page (or its automation) asking to close the window.
void on_view_close(WebKitWebView*, gpointer data) { request_exit(*static_cast<Shell*>(data)); }

gboolean on_signal(gpointer data) {
  request_exit(*static_cast<Shell*>(data));
  return G_SOURCE_CONTINUE;
}

// Drives WebKit's WebDriver into our own window instead of a browser of its own.
WebKitWebView* on_automation_view(WebKitAutomationSession*, gpointer data) { return static_cast<Shell*>(data)->main->view; }

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "Quillmate");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_view), data);
}

void open_main_window(Shell& shell) {
  shell.main = create_main_window(shell.app, *shell.commands, shell.automation);
  shell.platform.attach(shell.main->window, shell.main->view);
  g_signal_connect(shell.main->window, "delete-event", G_CALLBACK(on_close), &shell);
  g_signal_connect(shell.main->view, "close", G_CALLBACK(on_view_close), &shell);
  if (shell.automation) g_signal_connect(webkit_web_context_get_default(), "automation-started", G_CALLBACK(on_automation_started), &shell);
  gtk_widget_show_all(GTK_WIDGET(shell.main->window));
}

std::vector<std::string> arguments_of(GApplicationCommandLine* line) {
  int argc = 0;
  char** argv = g_application_command_line_get_arguments(line, &argc);
  std::vector<std::string> args(argv, argv + argc);
  g_strfreev(argv);
  return args;
}

// The first start opens the window; a later start of the program hands its files over and ends.
int on_command_line(GApplication*, GApplicationCommandLine* line, gpointer data) {
  Shell& shell = *static_cast<Shell*>(data);
  std::vector<std::string> args = arguments_of(line);
  if (!shell.main) {
    open_main_window(shell);
    push_opened_files(shell, collect_file_arguments(args, std::nullopt));
    return 0;
  }
  const char* cwd = g_application_command_line_get_cwd(line);
  auto files = collect_file_arguments(args, cwd ? std::optional<std::filesystem::path>(cwd) : std::nullopt);
  if (files.empty()) shell.platform.raise_window();
  else push_opened_files(shell, files);
  return 0;
}

int run(int argc, char** argv) {
  Shell shell;
  for (int i = 1; i < argc; ++i) shell.automation |= std::strcmp(argv[i], "--automation") == 0;
  shell.backend = std::make_unique<LocalBackend>(
      BackendLocations{[] { return resource("quillmate-server"); }, [] { return resource("schema-full.sql"); }, [] { return app_data_dir(); }},
      shell.ticket_key, [&shell](const std::string& phase) { shell.platform.emit_event("local-backend-phase", phase); });
  shell.commands = std::make_unique<CommandContext>(*shell.backend, shell.opened, shell.platform, [] { return downloads_dir(); });
  shell.exit = std::make_unique<ExitPath>(
      *shell.backend, [&shell] { shell.platform.post_to_main([&shell] { g_application_quit(G_APPLICATION(shell.app)); }); },
      std::chrono::seconds(20));

  shell.app = gtk_application_new(ApplicationId, G_APPLICATION_HANDLES_COMMAND_LINE);
  g_signal_connect(shell.app, "command-line", G_CALLBACK(on_command_line), &shell);
  g_unix_signal_add(SIGTERM, on_signal, &shell);
  g_unix_signal_add(SIGINT, on_signal, &shell);
  int status = g_application_run(G_APPLICATION(shell.app), argc, argv);
  // The loop has ended: dialogs still asked for fail, a backend the exit path never saw is stopped,
  // and every thread is waited for before what it uses goes away.
  shell.platform.close();
  shell.exit.reset();
  if (std::optional<RunningBackend> left = shell.backend->take_for_exit()) stop_backend_child(*left, std::chrono::seconds(20));
  shell.commands->workers.join_all();
  g_object_unref(shell.app);
  return status;
}

}  // namespace
}  // namespace qm::shell

int main(int argc, char** argv) {
  try {
    return qm::shell::run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error en arrencar Quillmate: %s\n", e.what());
    return 1;
  }
}
