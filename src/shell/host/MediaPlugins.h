#pragma once

#include <string>

namespace vorn::shell {

/** GST_PLUGIN_PATH with the program's plugin folder first; the folder is not added twice. */
std::string pluginPathWith(const std::string& folder, const char* current);

/**
 * Points the web processes' GStreamer at the program's own plugin folder
 * (gstreamer-1.0 beside the program), which makes the web view's recorder
 * work on GStreamer 1.22. Main thread, before the first web view.
 */
void addMediaPlugins();

}  // namespace vorn::shell
