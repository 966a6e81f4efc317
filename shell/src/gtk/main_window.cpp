/*
 * Builds the single window: a web view that loads the page from assets compiled into the program
 * through the quillmate: scheme, takes commands from the injected bridge script and answers them
 * later, and sends outside links to the desktop's own handlers. The window's place is read from
 * window.json in the app data folder at creation and written again on every move, resize or state
 * change.
 */
#include "gtk/main_window.hpp"

#include <fstream>
#include <sstream>

#include "app/shell_paths.hpp"
#include "assets/asset_table.hpp"
#include "assets/compiled_assets.hpp"
#include "gtk/bridge_script.hpp"
#include "rules/geometry.hpp"

namespace qm::shell {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Its scheme is served by serve_asset and is also one of the two that is_own_page lets through.
constexpr const char* StartAddress = "quillmate://app/";

// ---- the page's files ----

void serve_asset(WebKitURISchemeRequest* request, gpointer) {
  const AssetTable& table = compiled_assets();
  const AssetEntry* entry = resolve_asset(table, webkit_uri_scheme_request_get_path(request));
  // Unknown paths fail with a not-found error rather than an empty response.
  if (!entry) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not in the program");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // The decoded text stays on the heap and is freed by the GBytes free function once the last
  // reference drops, so it is not copied again.
  auto* text = new std::string(decompress(*entry));
  GBytes* bytes = g_bytes_new_with_free_func(text->data(), text->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, text);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_content_type(response, std::string(entry->mime).c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // Built once, on the first request, from the table and reused for every asset.
  static const std::string policy = content_security_policy(table);
  soup_message_headers_append(headers, "Content-Security-Policy", policy.c_str());
  soup_message_headers_append(headers, "Cache-Control", "no-cache");
  // fetch() reads the type from the headers only: without it the engine's wasm will not compile.
  soup_message_headers_append(headers, "Content-Type", std::string(entry->mime).c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// ---- the command bridge ----

std::optional<std::string> text_property(JSCValue* message, const char* name) {
  // Returns nothing when the property is missing or not a string, so each caller picks its own
  // default.
  JSCValue* value = jsc_value_object_get_property(message, name);
  std::optional<std::string> text;
  if (jsc_value_is_string(value)) {
    char* s = jsc_value_to_string(value);
    text = s;
    g_free(s);
  }
  g_object_unref(value);
  return text;
}

std::optional<std::string> bytes_property(JSCValue* message, const char* name) {
  JSCValue* value = jsc_value_object_get_property(message, name);
  std::optional<std::string> bytes;
  // Only a typed array such as a Uint8Array counts; its bytes are copied before the value is
  // released.
  if (jsc_value_is_typed_array(value)) {
    gsize length = 0;
    auto* data = static_cast<const char*>(jsc_value_typed_array_get_data(value, &length));
    bytes = std::string(data, length);
  }
  g_object_unref(value);
  return bytes;
}

// Holds its own references to the reply and the JS context so the answer can be sent after
// on_command has returned; send_reply releases both.
struct PendingReply {
  WebKitScriptMessageReply* reply;
  JSCContext* context;
};

// An error rejects the page's promise with its message; a value goes back as a JSON string, which
// the bridge parses again.
void send_reply(PendingReply pending, const CommandResult& result) {
  if (const auto* error = std::get_if<CommandError>(&result)) {
    webkit_script_message_reply_return_error_message(pending.reply, error->message.c_str());
  } else {
    JSCValue* value = jsc_value_new_string(pending.context, std::get<json>(result).dump().c_str());
    webkit_script_message_reply_return_value(pending.reply, value);
    g_object_unref(value);
  }
  webkit_script_message_reply_unref(pending.reply);
  g_object_unref(pending.context);
}

gboolean on_command(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto& commands = *static_cast<CommandContext*>(data);
  // Both references are taken before any early return, since every path ends in send_reply, which
  // drops them.
  PendingReply pending{webkit_script_message_reply_ref(reply), JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))};
  CommandCall call;
  call.name = text_property(message, "command").value_or("");
  call.body = bytes_property(message, "body");
  call.filename_header = text_property(message, "filename");
  // Unparsable args become null and so meet the same error as valid JSON that is not an object,
  // e.g. args of "[1]".
  try {
    call.args = json::parse(text_property(message, "args").value_or("{}"));
  } catch (const json::exception&) {
    call.args = nullptr;
  }
  if (!call.args.is_object()) {
    send_reply(pending, CommandError{"invalid args for command `" + call.name + "`: an object is required"});
    return TRUE;
  }
  Platform& platform = commands.platform;
  // The callback may run off the main thread, so the reply is posted back to it; returning TRUE
  // tells WebKit the reply comes later.
  dispatch_command(commands, std::move(call), [pending, &platform](CommandResult result) {
    platform.post_to_main([pending, result = std::move(result)] { send_reply(pending, result); });
  });
  return TRUE;
}

// ---- links that leave the program ----

bool is_own_page(const char* uri) { return g_str_has_prefix(uri, "quillmate:") || g_str_has_prefix(uri, "about:"); }

gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  // Other decision types, such as responses, are left to WebKit's default handling.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // Only top-level navigations to quillmate: or about: pages proceed; a new-window request is
  // ignored even for them.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_own_page(uri)) return FALSE;
  // The page never turns into a web site: other addresses go to the user's own programs.
  webkit_policy_decision_ignore(decision);
  // Any other scheme, e.g. file:, is simply dropped, and a failed launch of the listed ones is not
  // reported.
  for (const char* scheme : {"http:", "https:", "mailto:", "tel:"})
    if (g_str_has_prefix(uri, scheme)) {
      gtk_show_uri_on_window(GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))), uri, GDK_CURRENT_TIME, nullptr);
      break;
    }
  return TRUE;
}

// ---- place on screen ----

std::optional<WindowGeometry> read_saved_geometry() {
  // Any failure, from a missing folder to a malformed file, means no saved place, and the window
  // keeps its defaults.
  try {
    std::ifstream in(app_data_dir() / "window.json");
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return parse_geometry(text.str());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void restore_window_geometry(GtkWindow* window) {
  auto saved = read_saved_geometry();
  if (!saved) return;
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  std::vector<Rect> displays;
  std::optional<std::size_t> primary;
  GdkMonitor* primary_monitor = gdk_display_get_primary_monitor(display);
  // primary stays empty when the display reports no primary monitor; with two monitors where the
  // second is primary it becomes 1.
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);  // already in logical pixels
    displays.push_back({double(area.x), double(area.y), double(area.width), double(area.height)});
    if (monitor == primary_monitor) primary = displays.size() - 1;
  }
  // When no placement comes back the default size stands; otherwise size is set before position
  // and maximizing comes last.
  auto placement = restore_placement(*saved, displays, primary);
  if (!placement) return;
  gtk_window_resize(window, int(placement->w), int(placement->h));
  gtk_window_move(window, int(placement->x), int(placement->y));
  if (placement->maximize) gtk_window_maximize(window);
}

gboolean on_window_change(GtkWidget* widget, GdkEvent*, gpointer) {
  save_window_geometry(GTK_WINDOW(widget));
  return FALSE;
}

}  // namespace

// Returns quietly when the data folder cannot be found or the window is not realized yet.
void save_window_geometry(GtkWindow* window) {
  fs::path folder;
  try {
    folder = app_data_dir();
  } catch (const std::exception&) {
    return;
  }
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
  if (!gdk) return;
  GdkWindowState state = gdk_window_get_state(gdk);
  WindowState now{};
  now.maximized = state & GDK_WINDOW_STATE_MAXIMIZED;
  now.minimized = state & GDK_WINDOW_STATE_ICONIFIED;
  now.fullscreen = state & GDK_WINDOW_STATE_FULLSCREEN;
  int x = 0, y = 0, w = 0, h = 0;
  gtk_window_get_position(window, &x, &y);
  gtk_window_get_size(window, &w, &h);
  now.frame_x = x;
  now.frame_y = y;
  now.content_w = w;
  now.content_h = h;
  now.scale = 1;  // GTK 3 reports logical pixels already
  // The earlier record is passed in; when nothing comes back, the file is left as it is.
  auto record = geometry_to_save(now, read_saved_geometry());
  if (!record) return;
  std::error_code ec;
  // Directory errors are ignored, and a failed write is silent too.
  fs::create_directories(folder, ec);
  std::ofstream(folder / "window.json") << geometry_json(*record);
}

MainWindow create_main_window(GtkApplication* app, CommandContext& commands, bool automation) {
  WebKitWebContext* context = webkit_web_context_get_default();
  // Registered on the default context, the same one the view is built with below.
  webkit_web_context_register_uri_scheme(context, "quillmate", serve_asset, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "quillmate");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "quillmate");
  if (automation) webkit_web_context_set_automation_allowed(context, TRUE);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // The name matches window.webkit.messageHandlers.quillmate in the bridge; the with-reply form is
  // what lets invoke await an answer.
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "quillmate", nullptr);
  g_signal_connect(content, "script-message-with-reply-received::quillmate", G_CALLBACK(on_command), &commands);
  // Injected at document start in the top frame only, so quillmateShell exists before any page
  // script runs.
  WebKitUserScript* bridge = webkit_user_script_new(BridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, bridge);
  webkit_user_script_unref(bridge);

  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content,
                                            "is-controlled-by-automation", automation, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);

  GtkWindow* window = GTK_WINDOW(gtk_application_window_new(app));
  gtk_window_set_title(window, "Quillmate");
  gtk_window_set_default_size(window, 1280, 860);
  GdkGeometry minimum{};
  minimum.min_width = 900;
  minimum.min_height = 600;
  // Sets a 900 by 600 minimum under the 1280 by 860 default.
  gtk_window_set_geometry_hints(window, nullptr, &minimum, GDK_HINT_MIN_SIZE);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  // Restored before the window is shown, so the saved place applies from its first appearance.
  restore_window_geometry(window);
  g_signal_connect(window, "configure-event", G_CALLBACK(on_window_change), nullptr);
  g_signal_connect(window, "window-state-event", G_CALLBACK(on_window_change), nullptr);

  webkit_web_view_load_uri(view, StartAddress);
  return {window, view};
}

}  // namespace qm::shell
