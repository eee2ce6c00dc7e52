/*
 * Checks when layers are painted on the CPU: the decision from given values, the search for a
 * render node in a folder, and the environment variable that carries the choice to WebKit. The
 * last test changes the process environment and unsets both variables at its end.
 */
#include "shell/host/LayerPainting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace vorn::shell {
namespace {

TEST(LayerPainting, PaintsOnTheCpuOnlyWithoutAGpuUnlessTheUserChose) {
  struct Case {
    const char* forcedSoftware;
    const char* chosen;
    bool renderNode;
    bool cpu;
  };
  // An explicit choice wins over the hardware: "0" keeps the GPU even without a render node. For
  // forced software, "0" and "" both count as off.
  for (const Case& c : {
           Case{nullptr, nullptr, true, false},
           Case{nullptr, nullptr, false, true},
           Case{"1", nullptr, true, true},
           Case{"0", nullptr, true, false},
           Case{"", nullptr, true, false},
           Case{nullptr, "0", false, false},
           Case{nullptr, "1", true, true},
       }) {
    EXPECT_EQ(paintsOnCpu({c.forcedSoftware, c.chosen, c.renderNode}), c.cpu)
        << (c.forcedSoftware ? c.forcedSoftware : "-") << " " << (c.chosen ? c.chosen : "-") << " " << c.renderNode;
  }
}

TEST(LayerPainting, FindsRenderNodesAmongDevices) {
  auto dir = std::filesystem::temp_directory_path() / ("vorn-dri-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  EXPECT_FALSE(hasRenderNode(dir.string()));
  // A card device alone is not enough; only the renderD128 entry turns the answer to true.
  std::ofstream(dir / "card0").put('\n');
  EXPECT_FALSE(hasRenderNode(dir.string()));
  std::ofstream(dir / "renderD128").put('\n');
  EXPECT_TRUE(hasRenderNode(dir.string()));
  std::filesystem::remove_all(dir);
  EXPECT_FALSE(hasRenderNode(dir.string()));
}

TEST(LayerPainting, KeepsTheUsersOwnSetting) {
  ::setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "0", 1);
  chooseLayerPainting();
  EXPECT_STREQ(std::getenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING"), "0");
  ::unsetenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
  ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  // With no choice of the user's left, forced software makes the function write "1", whatever
  // devices the machine has.
  chooseLayerPainting();
  EXPECT_STREQ(std::getenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING"), "1");
  ::unsetenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
  ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
}

}  // namespace
}  // namespace vorn::shell
