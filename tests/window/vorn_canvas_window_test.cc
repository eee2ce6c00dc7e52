// The real program under Xvfb: a river painted with a real pointer drag on
// the window's canvas, photographed.

#include <gtest/gtest.h>

#include <filesystem>

#include "Pointer.h"
#include "Program.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto drawLimit = 60s;    // a frame of the canvas on a loaded machine

TEST(VornCanvasWindow, PaintsARiverWithThePointer) {
  Display x;
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  Pointer pointer;
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  fs::path home = fs::path(VORN_TEST_OUTPUT_DIR) / "window-homes" / "canvas-stroke";
  fs::remove_all(home);
  Program vorn(VORN_EXECUTABLE, home);
  ASSERT_TRUE(vorn.waitForLine(frameLine, startLimit)) << vorn.output();
  auto w = x.windowOf(vorn.pid(), 30s);
  ASSERT_TRUE(w) << "no window\n" << vorn.output();
  pointer.origin(*w);

  double before = 0;
  eventually([&] { return (before = x.screenshot(*w, fs::path(VORN_TEST_OUTPUT_DIR) / "window-canvas-empty.png")) > 0; },
             drawLimit);

  // River from the palette's Waters tray; choosing it closes the tray. Then a wavy drag.
  ASSERT_TRUE(pointer.chooseRiver(*w, trayLimit, startLimit)) << "River could not be chosen\n" << vorn.output();
  pointer.paintRiver(300, 60);

  // Under load the web view coalesces the moves, so the river may follow fewer of them;
  // even a straight river from the first point to the last covers well over this share.
  constexpr double riverShare = 0.005;
  double after = 0;
  eventually([&] {
    after = x.screenshot(*w, fs::path(VORN_TEST_OUTPUT_DIR) / "window-canvas-river.png");
    return after > before + riverShare;
  }, drawLimit);
  EXPECT_GT(after, before + riverShare) << "the drag left no river on the window (" << before << " then " << after << ")\n"
                                  << vorn.output();
  x.requestClose(*w);
  auto status = vorn.wait(20s);
  ASSERT_TRUE(status.has_value()) << vorn.output();
  EXPECT_EQ(*status, 0) << vorn.output();
}

}  // namespace
}  // namespace vorn::testing
