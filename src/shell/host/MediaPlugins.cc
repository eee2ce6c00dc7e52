/*
 * Finds the plugin folder beside the running executable and puts it on GStreamer's search path,
 * leaving the environment alone if there is no such folder.
 */
#include "shell/host/MediaPlugins.h"

#include <glib.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace vorn::shell {

std::string pluginPathWith(const std::string& folder, const char* current) {
  if (!current || !*current) return folder;
  std::string_view rest(current);
  while (!rest.empty()) {
    auto end = rest.find(G_SEARCHPATH_SEPARATOR);
    // Whole entries are compared, not substrings: with folder "/a/gst", "/x:/a/gst" comes back
    // unchanged, while "/a/gst2" becomes "/a/gst:/a/gst2".
    if (rest.substr(0, end) == folder) return current;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return folder + G_SEARCHPATH_SEPARATOR_S + current;
}

void addMediaPlugins() {
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  auto folder = program.parent_path() / "gstreamer-1.0";
  if (!std::filesystem::is_directory(folder, error)) return;
  g_setenv("GST_PLUGIN_PATH", pluginPathWith(folder.string(), g_getenv("GST_PLUGIN_PATH")).c_str(), TRUE);
}

}  // namespace vorn::shell
