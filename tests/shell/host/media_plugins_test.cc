/*
 * Checks how the program's plugin folder is added to a colon-separated search path that the user
 * may have set.
 */
#include "shell/host/MediaPlugins.h"

#include <gtest/gtest.h>

namespace vorn::shell {
namespace {

TEST(MediaPlugins, PutsTheProgramsFolderFirstOnceAndKeepsTheUsersOwn) {
  struct Case {
    const char* current;
    const char* expected;
  } cases[] = {
      {nullptr, "/opt/vorn/gstreamer-1.0"},
      {"", "/opt/vorn/gstreamer-1.0"},
      {"/home/me/plugins", "/opt/vorn/gstreamer-1.0:/home/me/plugins"},
      {"/home/me/plugins:/opt/vorn/gstreamer-1.0", "/home/me/plugins:/opt/vorn/gstreamer-1.0"},
      {"/opt/vorn/gstreamer-1.0", "/opt/vorn/gstreamer-1.0"},
      {"/opt/vorn/gstreamer-1.0-old", "/opt/vorn/gstreamer-1.0:/opt/vorn/gstreamer-1.0-old"},
  };
  // Entries are compared whole, so "gstreamer-1.0-old" does not count as the folder. A folder
  // already listed keeps its place, even if last.
  for (const auto& c : cases) {
    EXPECT_EQ(pluginPathWith("/opt/vorn/gstreamer-1.0", c.current), c.expected) << (c.current ? c.current : "(unset)");
  }
}

}  // namespace
}  // namespace vorn::shell
