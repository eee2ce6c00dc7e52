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

TEST(VornCanvasWindow, PaintsARiverWithThePointer) {
  Display x;
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  Pointer pointer;
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  fs::path home = fs::path(VORN_TEST_OUTPUT_DIR) / "window-homes" / "canvas-stroke";
  const fs::path out(VORN_TEST_OUTPUT_DIR);
  fs::remove_all(home);
  Program vorn(VORN_EXECUTABLE, home);
  ASSERT_TRUE(vorn.waitForLine(frameLine, startLimit)) << vorn.output();
  auto w = x.windowOf(vorn.pid(), 30s);
  ASSERT_TRUE(w) << "no window\n" << vorn.output();
  pointer.origin(*w);

  // The world's own motion between two unpainted pictures is the floor the river must clear.
  ASSERT_TRUE(islandShown(x, *w)) << "the default world never showed\n" << vorn.output();
  x.screenshot(*w, out / "window-canvas-empty.png");
  x.screenshot(*w, out / "window-canvas-empty-again.png");
  double noise = bandChange(out / "window-canvas-empty.png", out / "window-canvas-empty-again.png");

  // River from the palette's Waters tray; choosing it closes the tray. Then a wavy drag.
  ASSERT_TRUE(pointer.chooseRiver(*w, trayLimit, startLimit)) << "River could not be chosen\n" << vorn.output();
  pointer.paintRiver(300, 60);

  // One river covers about a twentieth of its band, even drawn straight from the first point
  // to the last where the web view coalesced the moves under load.
  double painted = 0;
  eventually([&] {
    x.screenshot(*w, out / "window-canvas-river.png");
    return (painted = bandChange(out / "window-canvas-empty.png", out / "window-canvas-river.png")) > noise + 0.025;
  }, drawLimit);
  EXPECT_GT(painted, noise + 0.025) << "the drag left no river on the window (band change " << painted
                                    << ", scenery alone " << noise << ")\n" << vorn.output();
  x.requestClose(*w);
  auto status = vorn.wait(20s);
  ASSERT_TRUE(status.has_value()) << vorn.output();
  EXPECT_EQ(*status, 0) << vorn.output();
}

}  // namespace
}  // namespace vorn::testing
