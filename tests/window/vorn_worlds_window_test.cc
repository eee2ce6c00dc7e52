// The real program under Xvfb: the default world's scenery behind the empty
// painting, then the dusk harbour and the reef chosen from the palette's
// Worlds tray, each photographed. (A dark world would hide whether the tray closed.)

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "Pointer.h"
#include "Program.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The Worlds button of the palette in a 1280 by 800 window, and two worlds in its open tray.
constexpr int worldsX = 312, worldsY = 762;
constexpr int duskX = 614, duskY = 699;
constexpr int reefX = 718, reefY = 699;

// The harbour's sea at dusk is a soft grey-blue.
bool duskSea(Rgb c) {
  int sum = c.r + c.g + c.b;
  return c.b > c.r + 8 && c.b < c.r + 40 && sum > 450 && sum < 640;
}
// The reef's water is a clear blue.
bool reefWater(Rgb c) { return c.b > c.r + 45 && c.r + c.g + c.b > 400; }

TEST(VornWorldsWindow, ShowsTheIslandThenTheHarbourAndTheReefChosenFromThePalette) {
  Display x;
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  Pointer pointer;
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  Program vorn(VORN_EXECUTABLE, freshHome("worlds"));
  auto w = framedWindow(x, vorn);
  ASSERT_TRUE(w) << "no first frame or no window\n" << vorn.output();
  pointer.origin(*w);
  const fs::path out(VORN_TEST_OUTPUT_DIR);

  int rows = 0;
  eventually([&] { return (rows = middleRows(x, *w, grass)) >= 3; }, drawLimit);
  x.screenshot(*w, out / "window-world-island.png");
  EXPECT_GE(rows, 3) << "no island grass in the middle of the window\n" << vorn.output();

  const auto choose = [&](int choiceX, int choiceY, const char* name, const std::function<bool(Rgb)>& test) {
    ASSERT_TRUE(pointer.openTray(*w, worldsX, worldsY, trayLimit, startLimit)) << "the Worlds tray did not open\n"
                                                                               << vorn.output();
    pointer.click(choiceX, choiceY);
    ASSERT_TRUE(eventually([&] { return pointer.trayDarkShare(*w) < 0.2; }, trayLimit))
        << "choosing " << name << " did not close the tray\n"
        << vorn.output();
    // A good part of the middle column shows the new world's water.
    int shown = 0;
    eventually([&] { return (shown = middleRows(x, *w, test)) >= 10; }, drawLimit);
    x.screenshot(*w, out / (std::string("window-world-") + name + ".png"));
    EXPECT_GE(shown, 10) << "the window does not show " << name << "\n" << vorn.output();
  };
  choose(duskX, duskY, "dusk", duskSea);
  choose(reefX, reefY, "reef", reefWater);

  x.requestClose(*w);
  auto status = vorn.wait(20s);
  ASSERT_TRUE(status.has_value()) << vorn.output();
  EXPECT_EQ(*status, 0) << vorn.output();
}

}  // namespace
}  // namespace vorn::testing
