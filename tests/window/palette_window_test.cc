// The real program under Xvfb with its palette: a click on the Waters button opens its tray,
// and the window is photographed with the tray open.

#include <gtest/gtest.h>

#include <memory>

#include "Program.h"
// The X headers after the test framework: their macros clash with its names.
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto startLimit = 60s;  // a cold WebKit start under a loaded CI machine
const std::string frameLine = "vorn: first frame drawn (renderer webgl)";

// Where the Waters button sits in a 1280 by 800 window: the palette is centred at the bottom.
constexpr int watersX = 385;
constexpr int watersY = 762;
// The area the open tray covers above the toolbar.
constexpr int trayLeft = 300, trayTop = 650, trayRight = 980, trayBottom = 725;

struct XCloser {
  void operator()(::Display* d) const { XCloseDisplay(d); }
};

// Share of the window's pixels inside the tray area that are panel-dark.
double darkShare(::Display* x, Window w) {
  XImage* image = XGetImage(x, w, trayLeft, trayTop, trayRight - trayLeft, trayBottom - trayTop, AllPlanes, ZPixmap);
  if (!image) return -1;
  long dark = 0;
  long all = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int px = 0; px < image->width; ++px) {
      unsigned long p = XGetPixel(image, px, y);
      int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      dark += (r + g + b) / 3 < 70;
      ++all;
    }
  }
  XDestroyImage(image);
  return all ? static_cast<double>(dark) / all : -1;
}

void click(::Display* x, Window w, int wx, int wy) {
  int rx = 0, ry = 0;
  Window child = 0;
  XTranslateCoordinates(x, w, DefaultRootWindow(x), wx, wy, &rx, &ry, &child);
  XTestFakeMotionEvent(x, -1, rx, ry, 0);
  XFlush(x);
  struct timespec pause{0, 80'000'000};
  nanosleep(&pause, nullptr);
  XTestFakeButtonEvent(x, 1, True, 0);
  XTestFakeButtonEvent(x, 1, False, 0);
  XFlush(x);
}

TEST(VornPalette, OpensTheWatersTrayInTheRealWindow) {
  Display display;
  ASSERT_TRUE(display.ok()) << "no X display (run under xvfb-run)";
  std::unique_ptr<::Display, XCloser> x(XOpenDisplay(nullptr));
  ASSERT_TRUE(x);
  int event = 0, error = 0, major = 0, minor = 0;
  ASSERT_TRUE(XTestQueryExtension(x.get(), &event, &error, &major, &minor)) << "no XTEST";

  fs::path home = fs::path(VORN_TEST_OUTPUT_DIR) / "window-homes" / "palette";
  fs::remove_all(home);
  Program vorn(VORN_EXECUTABLE, home);
  ASSERT_TRUE(vorn.waitForLine(frameLine, startLimit)) << vorn.output();
  auto w = display.windowOf(vorn.pid(), 10s);
  ASSERT_TRUE(w) << "no window\n" << vorn.output();
  int width = 0, height = 0;
  ASSERT_TRUE(display.size(*w, width, height));
  ASSERT_EQ(width, 1280);
  ASSERT_EQ(height, 800);

  EXPECT_LT(darkShare(x.get(), *w), 0.2) << "the tray area is dark before any click";
  double share = 0;
  // The page may still be settling: click again until the tray shows.
  bool opened = eventually(
      [&] {
        click(x.get(), *w, watersX, watersY);
        struct timespec settle{0, 400'000'000};
        nanosleep(&settle, nullptr);
        return (share = darkShare(x.get(), *w)) > 0.5;
      },
      15s);
  EXPECT_TRUE(opened) << "dark share of the tray area " << share << "\n" << vorn.output();
  double varied = display.screenshot(*w, fs::path(VORN_TEST_OUTPUT_DIR) / "window-palette.png");
  EXPECT_GT(varied, 0.03) << "the window shows almost one flat colour";
  x.reset();
  display.requestClose(*w);
  auto status = vorn.wait(20s);
  ASSERT_TRUE(status.has_value()) << vorn.output();
  EXPECT_EQ(*status, 0) << vorn.output();
}

}  // namespace
}  // namespace vorn::testing
