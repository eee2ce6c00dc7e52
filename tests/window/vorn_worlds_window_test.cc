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

constexpr auto startLimit = 60s;  // a cold WebKit start under a loaded CI machine
const std::string frameLine = "vorn: first frame drawn (renderer webgl)";
constexpr auto trayLimit = 20s;  // one click until its tray shows, on a loaded machine
constexpr auto drawLimit = 60s;  // a frame of the canvas on a loaded machine

// The Worlds button of the palette in a 1280 by 800 window, and two worlds in its open tray.
constexpr int worldsX = 312, worldsY = 762;
constexpr int duskX = 614, duskY = 699;
constexpr int reefX = 718, reefY = 699;

struct Rgb {
  int r, g, b;
};

Rgb rgbOf(uint32_t pixel) { return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff), static_cast<int>(pixel & 0xff)}; }

// How many of the window's middle column pixels, from 3/8 to 3/4 of its height, pass `test`.
int middleRows(Display& x, Window w, int width, int height, const std::function<bool(Rgb)>& test) {
  int found = 0;
  for (int y = height * 3 / 8; y < height * 3 / 4; y += 4) {
    uint32_t pixel = x.pixel(w, width / 2, y);
    if (pixel != 0xffffffff && test(rgbOf(pixel))) ++found;
  }
  return found;
}

// The island's grass top is clearly greener than red and blue, unlike its sky.
bool grass(Rgb c) { return c.g > c.r + 20 && c.g > c.b + 30; }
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
  fs::path home = fs::path(VORN_TEST_OUTPUT_DIR) / "window-homes" / "worlds";
  fs::remove_all(home);
  Program vorn(VORN_EXECUTABLE, home);
  ASSERT_TRUE(vorn.waitForLine(frameLine, startLimit)) << vorn.output();
  auto w = x.windowOf(vorn.pid(), 30s);
  ASSERT_TRUE(w) << "no window\n" << vorn.output();
  pointer.origin(*w);
  int width = 0, height = 0;
  ASSERT_TRUE(x.size(*w, width, height));
  const fs::path out(VORN_TEST_OUTPUT_DIR);

  int rows = 0;
  eventually([&] { return (rows = middleRows(x, *w, width, height, grass)) >= 3; }, drawLimit);
  x.screenshot(*w, out / "window-world-island.png");
  EXPECT_GE(rows, 3) << "no island grass in the middle of the window\n" << vorn.output();

  const auto choose = [&](int choiceX, int choiceY, const char* name, const std::function<bool(Rgb)>& test) {
    ASSERT_TRUE(pointer.openTray(*w, worldsX, worldsY, trayLimit, startLimit)) << "the Worlds tray did not open\n" << vorn.output();
    pointer.click(choiceX, choiceY);
    ASSERT_TRUE(eventually([&] { return pointer.trayDarkShare(*w) < 0.2; }, trayLimit))
        << "choosing " << name << " did not close the tray\n" << vorn.output();
    // A good part of the middle column shows the new world's water.
    int shown = 0;
    eventually([&] { return (shown = middleRows(x, *w, width, height, test)) >= 10; }, drawLimit);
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
