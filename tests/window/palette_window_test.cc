// The real program under Xvfb with its palette: a click on the Waters button opens its tray,
// and the window is photographed with the tray open.

#include <gtest/gtest.h>

#include "Pointer.h"
#include "Program.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(VornPalette, OpensTheWatersTrayInTheRealWindow) {
  Display display;
  ASSERT_TRUE(display.ok()) << "no X display (run under xvfb-run)";
  Pointer pointer;
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";

  Program vorn(VORN_EXECUTABLE, freshHome("palette"));
  auto w = framedWindow(display, vorn);
  ASSERT_TRUE(w) << "no first frame or no window\n" << vorn.output();
  int width = 0, height = 0;
  ASSERT_TRUE(display.size(*w, width, height));
  ASSERT_EQ(width, 1280);
  ASSERT_EQ(height, 800);

  pointer.origin(*w);
  EXPECT_LT(pointer.trayDarkShare(*w), 0.2) << "the tray area is dark before any click";
  bool opened = pointer.openTray(*w, watersX, watersY, trayLimit, startLimit);
  EXPECT_TRUE(opened) << "dark share of the tray area " << pointer.trayDarkShare(*w) << "\n" << vorn.output();
  double varied = display.screenshot(*w, fs::path(VORN_TEST_OUTPUT_DIR) / "window-palette.png");
  EXPECT_GT(varied, 0.03) << "the window shows almost one flat colour";
  display.requestClose(*w);
  auto status = vorn.wait(20s);
  ASSERT_TRUE(status.has_value()) << vorn.output();
  EXPECT_EQ(*status, 0) << vorn.output();
}

}  // namespace
}  // namespace vorn::testing
