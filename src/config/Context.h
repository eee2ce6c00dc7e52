#pragma once
// The shell's compiled-in configuration: identity, the one window, bundle icons,
// the updater, the capability granted to the program's own pages, the file-access
// scopes and the opener's URL scope. Plain data, built once by generateContext()
// on the configuration thread and read-only afterwards (any thread may read it).

#include <string>
#include <vector>

namespace vorn::config {

struct Identity {
  std::string identifier;   // "com.kelditch.vorn"
  std::string productName;  // "Vorn"
  std::string version;      // "0.0.1-alpha-3"
};

// Where the page comes from: the embedded table, or a development server.
struct Frontend {
  bool devServer = false;
  std::string devUrl;  // "http://localhost:1420" in a development build
};

struct WindowConfig {
  std::string label;  // "main"
  std::string title;  // "Vorn"
  std::string url;    // "index.html", an embedded asset
  int width = 0;      // logical px
  int height = 0;
  int minWidth = 0;
  int minHeight = 0;
  bool resizable = true;
  bool decorations = true;
  bool visible = true;
  bool fullscreen = false;
  bool maximized = false;
};

struct UpdaterConfig {
  std::vector<std::string> endpoints;  // update manifest URLs (HTTPS)
  std::string pubkey;                  // base64 of a minisign public-key file
  std::string installMode;             // "passive" (Windows installers only)
};

// One permitted service command, and the permission set that grants it.
struct Grant {
  std::string permission;  // e.g. "fs:allow-write-file"
  std::string service;     // "fs"
  std::string command;     // "write_file"
};

struct CapabilityConfig {
  std::string identifier;            // "default"
  std::vector<std::string> windows;  // {"main"}
  bool localPagesOnly = true;        // never granted to remote pages
  std::vector<Grant> grants;         // 126 grants, 121 distinct commands
};

// An allow-list of path patterns for some file commands. "$HOME" stands for
// the user's home folder; "**" matches any number of folder levels, "*" any
// run of characters within one name.
struct FileScope {
  std::vector<std::string> commands;  // fs command names
  std::vector<std::string> allow;     // path patterns
};

struct Context {
  Identity identity;
  Frontend frontend;
  std::string contentSecurityPolicy;  // empty: none configured
  WindowConfig window;
  std::vector<std::string> bundleIcons;
  UpdaterConfig updater;
  CapabilityConfig capability;
  std::vector<FileScope> fileScopes;
  std::vector<std::string> openerUrls;  // URL patterns open_url may open
};

// The whole configuration. Called once, on the configuration thread.
Context generateContext();

// "plugin:" + service + "|" + command for every grant, duplicates included.
std::vector<std::string> grantedCommandNames(const Context& context);

// The patterns that allow `command` (an fs command name); empty when none do.
std::vector<std::string> fileScopeFor(const Context& context, const std::string& command);

}  // namespace vorn::config
