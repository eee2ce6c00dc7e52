// The real program under Xvfb: a river painted with the pointer, then given
// gold from the Materials tray, a shadow painted from the Effects tray and the
// noir mood from the Moods tray, each checked by the window's own pixels.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "Closing.h"
#include "Pointer.h"
#include "Program.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Categories of the palette in a 1280 by 800 window, and choices in their open trays.
constexpr int materialsX = 910, materialsY = 762;
constexpr int goldX = 562, goldY = 595;
constexpr int moodsX = 951, moodsY = 762;
constexpr int noirX = 355, noirY = 699;
constexpr int effectsX = 992, effectsY = 762;
constexpr int shadowX = 458, shadowY = 699;

// The river's row, and the row of the straight shadow drag below it.
constexpr int riverRow = 300;
constexpr int shadowRow = 470;

struct Box {
  int left, top, right, bottom;
};
// Where the river and the finish drag go.
constexpr Box riverBand{300, 230, 900, 370};
// Inside the shadow's coverage, clear of its own thin path in the middle.
constexpr Box shadowBand{340, shadowRow - 22, 860, shadowRow + 22};
constexpr int shadowPath = 6;

// Calls `each` with every pixel of the box in a screenshot; false when it cannot be read.
bool eachPixel(const fs::path& png, Box box, const std::function<void(int x, int y, Rgb)>& each) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
    for (int y = box.top; y < std::min(box.bottom, height); ++y) {
      auto* row =
          reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
      for (int x = box.left; x < std::min(box.right, width); ++x) each(x, y, rgbOf(row[x] & 0xffffff));
    }
  }
  cairo_surface_destroy(s);
  return ok;
}

// The share of the box's pixels that pass `test`.
double share(const fs::path& png, Box box, const std::function<bool(Rgb)>& test) {
  long hits = 0, all = 0;
  eachPixel(png, box, [&](int, int, Rgb c) {
    hits += test(c);
    ++all;
  });
  return all ? static_cast<double>(hits) / static_cast<double>(all) : 0;
}

// Mean red, green and blue over the shadow band, leaving out the rows of the effect's own path.
Rgb meanAroundPath(const fs::path& png) {
  long r = 0, g = 0, b = 0, n = 0;
  eachPixel(png, shadowBand, [&](int, int y, Rgb c) {
    if (std::abs(y - shadowRow) <= shadowPath) return;
    r += c.r, g += c.g, b += c.b, ++n;
  });
  if (n == 0) return {0, 0, 0};
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// Gold's ramp runs from dark brown to pale yellow: red well above blue.
bool golden(Rgb c) { return c.r > c.b + 60 && c.g > c.b + 20; }
// Noir grades to grey: the three channels all but equal.
bool grey(Rgb c) { return std::abs(c.r - c.g) <= 4 && std::abs(c.g - c.b) <= 4; }

TEST(VornFinishesWindow, GoldAShadowAndNoirShowOnThePaintedRiver) {
  Display x;
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  Pointer pointer;
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  fs::path home = fs::path(VORN_TEST_OUTPUT_DIR) / "window-homes" / "finishes";
  const fs::path out = fs::path(VORN_TEST_OUTPUT_DIR) / "window-finishes";
  fs::remove_all(home);
  fs::create_directories(out);
  Program vorn(VORN_EXECUTABLE, home);
  ASSERT_TRUE(vorn.waitForLine(frameLine, startLimit)) << vorn.output();
  auto w = x.windowOf(vorn.pid(), 30s);
  ASSERT_TRUE(w) << "no window\n" << vorn.output();
  pointer.origin(*w);
  ASSERT_TRUE(islandShown(x, *w)) << "the default world never showed\n" << vorn.output();

  ASSERT_TRUE(pointer.chooseRiver(*w, trayLimit, startLimit)) << "River could not be chosen\n" << vorn.output();
  pointer.paintRiver(riverRow, 60);
  const fs::path river = out / "river.png";
  ASSERT_TRUE(eventually(
      [&] {
        x.screenshot(*w, river);
        return share(river, riverBand, [](Rgb c) { return c.b > c.r + 40; }) > 0.05;
      },
      drawLimit))
      << "the drag left no river\n"
      << vorn.output();
  double goldBefore = share(river, riverBand, golden);

  // Gold from the Materials tray, dragged along the river as a hand paints a finish.
  const auto choose = [&](int categoryX, int categoryY, int choiceX, int choiceY, const char* name) {
    ASSERT_TRUE(pointer.openTray(*w, categoryX, categoryY, trayLimit, startLimit))
        << "the tray of " << name << " did not open\n"
        << vorn.output();
    pointer.click(choiceX, choiceY);
    ASSERT_TRUE(eventually([&] { return pointer.trayDarkShare(*w) < 0.2; }, trayLimit))
        << "choosing " << name << " did not close the tray\n"
        << vorn.output();
  };
  choose(materialsX, materialsY, goldX, goldY, "Gold");
  pointer.paintRiver(riverRow, 60);
  const fs::path gold = out / "gold.png";
  double goldAfter = 0;
  eventually(
      [&] {
        x.screenshot(*w, gold);
        return (goldAfter = share(gold, riverBand, golden)) > goldBefore + 0.03;
      },
      drawLimit);
  EXPECT_GT(goldAfter, goldBefore + 0.03)
      << "the river did not turn gold (golden share " << goldAfter << ", before " << goldBefore << ")\n"
      << vorn.output();

  // A shadow painted in a straight line below the river darkens the picture round it: the
  // screen effect's grade and the stroke's own blue-grey marks, so blue keeps the most.
  choose(effectsX, effectsY, shadowX, shadowY, "Shadow");
  const fs::path unshaded = out / "unshaded.png";
  x.screenshot(*w, unshaded);
  Rgb before = meanAroundPath(unshaded);
  pointer.moveTo(320, shadowRow);
  pointer.button(true);
  for (int s = 1; s <= 56; ++s) pointer.moveTo(320 + s * 10, shadowRow);
  pointer.button(false);
  const fs::path shaded = out / "shadow.png";
  Rgb after{0, 0, 0};
  const auto darkened = [&] {
    return after.r < before.r * 0.85 && after.g < before.g * 0.85 && after.b < before.b * 0.9 &&
           after.b > before.b * 0.45 && after.b * before.r > after.r * before.b;
  };
  eventually(
      [&] {
        x.screenshot(*w, shaded);
        after = meanAroundPath(shaded);
        return darkened();
      },
      drawLimit);
  EXPECT_TRUE(darkened()) << "the shadow did not darken its band, keeping the most blue: mean before " << before.r
                          << " " << before.g << " " << before.b << ", after " << after.r << " " << after.g << " "
                          << after.b << "\n"
                          << vorn.output();

  // Noir grades the whole canvas grey; the gold and the shadow are still under it.
  double greyBefore = share(shaded, riverBand, grey);
  choose(moodsX, moodsY, noirX, noirY, "Noir");
  const fs::path noir = out / "noir.png";
  double greyAfter = 0;
  eventually(
      [&] {
        x.screenshot(*w, noir);
        return (greyAfter = share(noir, riverBand, grey)) > 0.97;
      },
      drawLimit);
  EXPECT_GT(greyAfter, 0.97) << "noir did not turn the canvas grey (grey share " << greyAfter << ", before "
                             << greyBefore << ")\n"
                             << vorn.output();
  EXPECT_LT(greyBefore, 0.5) << "the picture was grey before the mood, so noir showed nothing";

  closeDiscarding(x, *w, pointer, vorn, 20s);
  auto status = vorn.wait(20s);
  ASSERT_TRUE(status.has_value()) << vorn.output();
  EXPECT_EQ(*status, 0) << vorn.output();
}

}  // namespace
}  // namespace vorn::testing
