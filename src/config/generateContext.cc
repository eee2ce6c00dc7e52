/*
 * Builds the program's whole configuration as one Context value and reads two views back out of
 * it. generateContext fills the value from literals and the VORN_ build macros, taking its command
 * list from grants(), which appends one entry per command through grant(). grantedCommandNames and
 * fileScopeFor work only on the Context they are given, so they share no state and need no order
 * between them. Grants and file scopes are tied together by command spelling alone, so a renamed
 * fs command has to change in both places.
 */
#include "config/Context.h"

#include <string_view>

#include "config/BuildSettings.h"

namespace vorn::config {
namespace {

// Grants of one permission set: each command of the list under `permission`.
void grant(std::vector<Grant>& out, std::string_view permission, std::string_view service,
           std::initializer_list<std::string_view> commands) {
  // The views are copied into owned strings, so an entry does not depend on the lifetime of the
  // arguments. Nothing checks for a command that is already in `out`.
  for (auto c : commands) out.push_back(Grant{std::string(permission), std::string(service), std::string(c)});
}

std::vector<Grant> grants() {
  std::vector<Grant> g;
  grant(g, "app:default", "app",
        {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "supports_multiple_windows",
         "version", "shell_version"});
  grant(g, "event:default", "event", {"emit", "emit_to", "listen", "unlisten"});
  grant(g, "image:default", "image", {"from_bytes", "from_path", "new", "rgba", "size"});
  grant(g, "menu:default", "menu",
        {"append",
         "create_default",
         "get",
         "insert",
         "is_checked",
         "is_enabled",
         "items",
         "new",
         "popup",
         "prepend",
         "remove",
         "remove_at",
         "set_accelerator",
         "set_as_app_menu",
         "set_as_help_menu_for_nsapp",
         "set_as_window_menu",
         "set_as_windows_menu_for_nsapp",
         "set_checked",
         "set_enabled",
         "set_icon",
         "set_text",
         "text"});
  grant(g, "path:default", "path",
        {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"});
  grant(g, "resources:default", "resources", {"close"});
  grant(g, "tray:default", "tray",
        {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
         "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"});
  grant(g, "webview:default", "webview",
        {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"});
  grant(g, "window:default", "window",
        {"activity_name",
         "available_monitors",
         "close",
         "current_monitor",
         "cursor_position",
         "destroy",
         "get_all_windows",
         "inner_position",
         "inner_size",
         "internal_toggle_maximize",
         "is_always_on_top",
         "is_closable",
         "is_decorated",
         "is_enabled",
         "is_focused",
         "is_fullscreen",
         "is_maximizable",
         "is_maximized",
         "is_minimizable",
         "is_minimized",
         "is_resizable",
         "is_visible",
         "maximize",
         "minimize",
         "monitor_from_point",
         "outer_position",
         "outer_size",
         "primary_monitor",
         "scale_factor",
         "scene_identifier",
         "set_fullscreen",
         "theme",
         "title"});
  // window:default above already lists this command, so it gets a second entry that differs only
  // in its permission, and grantedCommandNames yields plugin:window|is_fullscreen twice.
  grant(g, "window:allow-is-fullscreen", "window", {"is_fullscreen"});
  grant(g, "dialog:default", "dialog", {"message", "open", "save"});
  grant(g, "fs:default", "fs",
        {"exists", "mkdir", "open", "read_dir", "read_file", "read_text_file", "remove", "rename", "stat", "write",
         "write_file"});
  // This and the next three repeat commands of fs:default in the same way, each under a permission
  // of its own.
  grant(g, "fs:allow-open", "fs", {"open"});
  grant(g, "fs:allow-read-text-file", "fs", {"read_text_file"});
  grant(g, "fs:allow-write", "fs", {"write"});
  grant(g, "fs:allow-write-file", "fs", {"write_file"});
  grant(g, "opener:default", "opener", {"open_url", "reveal_item_in_dir"});
  grant(g, "process:default", "process", {"restart"});
  grant(g, "updater:default", "updater", {"check", "download", "download_and_install", "install"});
  grant(g, "window-state:default", "window-state", {"filename", "restore_state", "save_window_state"});
  return g;
}

}  // namespace

Context generateContext() {
  Context c;
  c.identity = Identity{"com.kelditch.vorn", "Vorn", "0.0.1-alpha-3"};
  // Both macros must be defined in either kind of build, because both arms of the conditional are
  // compiled.
  c.frontend = Frontend{VORN_DEV_SERVER != 0, VORN_DEV_SERVER != 0 ? VORN_DEV_SERVER_URL : ""};

  c.window.label = "main";
  c.window.title = "Vorn";
  c.window.url = "index.html";
  c.window.width = 1280;
  c.window.height = 800;
  c.window.minWidth = 480;
  c.window.minHeight = 480;

  c.bundleIcons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns", "icons/icon.ico"};

  // Trailing slashes go first so that the join gives exactly one: host// becomes host, then
  // host/vorn/latest.json. The empty test ends the loop for a value made only of slashes, where
  // back() would be undefined.
  std::string server = VORN_UPDATER_SERVER;
  while (!server.empty() && server.back() == '/') server.pop_back();
  c.updater.endpoints = {server + "/vorn/latest.json"};
  c.updater.pubkey = VORN_UPDATER_PUBKEY;
  c.updater.installMode = "passive";

  c.capability.identifier = "default";
  // This is the label set on c.window above; the two have to change together.
  c.capability.windows = {"main"};
  c.capability.localPagesOnly = true;
  c.capability.grants = grants();

  const std::string world = "**/*.vorn";
  const std::string library = "$HOME/Vorn";
  const std::string libraryTree = "$HOME/Vorn/**";
  // Each fs command granted above appears in exactly one of these scopes. read_text_file lists
  // .vorn files only, the second group adds the library folder and its contents, and the third has
  // the library alone.
  c.fileScopes = {
      FileScope{{"read_text_file"}, {world}},
      FileScope{{"open", "write", "write_file"}, {world, library, libraryTree}},
      FileScope{{"read_file", "mkdir", "read_dir", "rename", "remove", "exists", "stat"}, {library, libraryTree}},
  };
  c.openerUrls = {"mailto:*", "tel:*", "http://*", "https://*"};
  return c;
}

// Keeps the grants' order and their repeats; service fs with command open becomes plugin:fs|open.
std::vector<std::string> grantedCommandNames(const Context& context) {
  std::vector<std::string> names;
  names.reserve(context.capability.grants.size());
  for (const auto& g : context.capability.grants) names.push_back("plugin:" + g.service + "|" + g.command);
  return names;
}

// Takes the bare command name, as the scopes spell it: "write" gives three patterns,
// "read_text_file" one and "plugin:fs|write" none. An empty result means that no scope names the
// command.
std::vector<std::string> fileScopeFor(const Context& context, const std::string& command) {
  std::vector<std::string> patterns;
  for (const auto& scope : context.fileScopes) {
    for (const auto& c : scope.commands) {
      if (c == command) patterns.insert(patterns.end(), scope.allow.begin(), scope.allow.end());
    }
  }
  return patterns;
}

}  // namespace vorn::config
