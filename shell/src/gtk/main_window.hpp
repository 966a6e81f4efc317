#pragma once
// The one window "main": the page from the compiled-in table, the command bridge, the saved place on screen.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "app/commands.hpp"

namespace qm::shell {

struct MainWindow {
  GtkWindow* window;
  WebKitWebView* view;
};

// `automation`: the page may be driven by WebKit's WebDriver (tests).
MainWindow create_main_window(GtkApplication* app, CommandContext& commands, bool automation);

// Geometry of the window as the user leaves it; called on moves, resizes and the close request.
void save_window_geometry(GtkWindow* window);

}  // namespace qm::shell
