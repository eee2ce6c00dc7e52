// The real program under Xvfb: a river painted with a real pointer drag on
// the window's canvas, photographed.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <thread>

#include "Pointer.h"
#include "Program.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto startLimit = 60s;  // a cold WebKit start under a loaded CI machine
const std::string frameLine = "vorn: first frame drawn (renderer webgl)";
// The Waters button of the palette in a 1280 by 800 window, and River in its open tray.
constexpr int watersX = 385, watersY = 762;
constexpr int riverX = 303, riverY = 695;

TEST(VornCanvasWindow, PaintsARiverWithThePointer) {
  Display x;
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  Pointer pointer;
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  fs::path home = fs::path(VORN_TEST_OUTPUT_DIR) / "window-homes" / "canvas-stroke";
  fs::remove_all(home);
  Program vorn(VORN_EXECUTABLE, home);
  ASSERT_TRUE(vorn.waitForLine(frameLine, startLimit)) << vorn.output();
  auto w = x.windowOf(vorn.pid(), 10s);
  ASSERT_TRUE(w) << "no window\n" << vorn.output();
  pointer.origin(*w);

  double before = 0;
  eventually([&] { return (before = x.screenshot(*w, fs::path(VORN_TEST_OUTPUT_DIR) / "window-canvas-empty.png")) > 0; },
             10s);

  // River from the palette's Waters tray (the palette sits centred at the bottom), then a wavy drag.
  std::this_thread::sleep_for(1500ms);
  pointer.click(watersX, watersY);
  std::this_thread::sleep_for(800ms);
  pointer.click(riverX, riverY);
  std::this_thread::sleep_for(400ms);
  pointer.moveTo(300, 300);
  pointer.button(true);
  for (int s = 1; s <= 60; ++s) pointer.moveTo(300 + s * 10, 300 + static_cast<int>(std::lround(std::sin(s / 6.0) * 60)));
  pointer.button(false);

  double after = 0;
  eventually([&] {
    after = x.screenshot(*w, fs::path(VORN_TEST_OUTPUT_DIR) / "window-canvas-river.png");
    return after > before + 0.02;
  }, 10s);
  EXPECT_GT(after, before + 0.02) << "the drag left no river on the window (" << before << " then " << after << ")\n"
                                  << vorn.output();
  x.requestClose(*w);
  auto status = vorn.wait(20s);
  ASSERT_TRUE(status.has_value()) << vorn.output();
  EXPECT_EQ(*status, 0) << vorn.output();
}

}  // namespace
}  // namespace vorn::testing
