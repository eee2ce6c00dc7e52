// The real program under Xvfb: two rivers painted, the program killed with
// SIGKILL, started again: the recovery prompt offers the world, and Recover
// brings back every stroke up to the last checkpoint.

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "Checkpoint.h"
#include "Closing.h"
#include "Pointer.h"
#include "Program.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The Waters button of the palette in a 1280 by 800 window, and River in its open tray.
// Inside the recovery prompt's box, centred in the window.
constexpr int promptX = 640, promptY = 400;

bool promptShown(Display& x, Window w) {
  uint32_t p = x.pixel(w, promptX, promptY);
  int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
  return p != 0xffffffff && r < 60 && g < 60 && b < 60;
}

TEST(VornRecoveryWindow, AKilledProgramOffersItsWorldBackWithEveryCheckpointedStroke) {
  Display x;
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  Pointer pointer;
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  fs::path home = freshHome("recovery");
  fs::path out = fs::path(VORN_TEST_OUTPUT_DIR);

  double painted = 0, noise = 0;
  {
    Program vorn(VORN_EXECUTABLE, home);
    auto w = framedWindow(x, vorn);
    ASSERT_TRUE(w) << "no first frame or no window\n" << vorn.output();
    pointer.origin(*w);
    ASSERT_TRUE(islandShown(x, *w)) << "the default world never showed\n" << vorn.output();
    x.screenshot(*w, out / "window-recovery-empty.png");
    x.screenshot(*w, out / "window-recovery-empty-again.png");
    noise = bandChange(out / "window-recovery-empty.png", out / "window-recovery-empty-again.png");
    ASSERT_TRUE(pointer.chooseRiver(*w, trayLimit, startLimit)) << "River could not be chosen\n" << vorn.output();
    pointer.paintRiver(250);
    pointer.paintRiver(470);
    auto ended = std::chrono::steady_clock::now();
    ASSERT_TRUE(eventually([&] { return checkpointedRivers(home) == 2; }, 90s))
        << "no checkpoint holds both rivers (" << checkpointedRivers(home) << ")\n"
        << vorn.output();
    auto lostMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - ended).count();
    std::printf("recovery: the last stroke was checkpointed %lld ms after it ended (autosave interval 10000 ms)\n",
                static_cast<long long>(lostMs));
    // The lag is a figure, not a check: on a loaded machine the web process runs late. The timers
    // that bound it to the autosave interval are checked with fake clocks beside the code.
    // Two rivers cover about a tenth of their band; the scenery alone moves far less of it.
    eventually(
        [&] {
          x.screenshot(*w, out / "window-recovery-painted.png");
          return (painted = bandChange(out / "window-recovery-empty.png", out / "window-recovery-painted.png")) >
                 noise + 0.04;
        },
        drawLimit);
    ASSERT_GT(painted, noise + 0.04) << "the rivers did not show (band change " << painted << ", scenery alone "
                                     << noise << ")";
    kill(vorn.pid(), SIGKILL);
    ASSERT_TRUE(vorn.wait(20s).has_value());
  }

  Program again(VORN_EXECUTABLE, home);
  auto w = framedWindow(x, again);
  ASSERT_TRUE(w) << "no first frame or no window after the restart\n" << again.output();
  pointer.origin(*w);
  ASSERT_TRUE(eventually([&] { return promptShown(x, *w); }, 20s)) << "no recovery prompt\n" << again.output();
  x.screenshot(*w, out / "window-recovery-prompt.png");

  // Recover world has the focus.
  pointer.moveTo(promptX, promptY);
  pointer.key(XK_Return);
  ASSERT_TRUE(eventually([&] { return !promptShown(x, *w); }, 20s)) << "the prompt stayed\n" << again.output();
  double recovered = 0;
  eventually(
      [&] {
        x.screenshot(*w, out / "window-recovery-recovered.png");
        recovered = bandChange(out / "window-recovery-empty.png", out / "window-recovery-recovered.png");
        return recovered - noise >= 0.75 * (painted - noise);
      },
      15s);
  EXPECT_GE(recovered - noise, 0.75 * (painted - noise))
      << "the recovered world lacks strokes (scenery alone " << noise << ", painted " << painted << ", recovered "
      << recovered << ")";

  // The recovered world is unsaved: closing asks first.
  EXPECT_TRUE(closeDiscarding(x, *w, pointer, again, 20s)) << "closing the recovered world did not ask to save\n"
                                                           << again.output();
  auto status = again.wait(20s);
  ASSERT_TRUE(status.has_value()) << again.output();
  EXPECT_EQ(*status, 0) << again.output();
}

}  // namespace
}  // namespace vorn::testing
