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

#include <cairo.h>
#include <sqlite3.h>

#include "Pointer.h"
#include "Program.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The Waters button of the palette in a 1280 by 800 window, and River in its open tray.
// Inside the recovery prompt's box, centred in the window.
constexpr int promptX = 640, promptY = 400;

// How many river strokes the stored "current" checkpoint holds, read from the
// web view's IndexedDB files under `home` (-1 when there is none yet).
int checkpointedRivers(const fs::path& home) {
  std::error_code ec;
  fs::path root = home / ".local/share";
  int best = -1;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) {  // a file that went away while listing
      ec.clear();
      continue;
    }
    if (it->path().filename() != "IndexedDB.sqlite3") continue;
    sqlite3* db = nullptr;
    std::string uri = "file:" + it->path().string() + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 2000);
      sqlite3_stmt* rows = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT key, value FROM Records", -1, &rows, nullptr) == SQLITE_OK) {
        const std::string current("c\0u\0r\0r\0e\0n\0t\0", 14);
        while (sqlite3_step(rows) == SQLITE_ROW) {
          std::string key(static_cast<const char*>(sqlite3_column_blob(rows, 0)), sqlite3_column_bytes(rows, 0));
          if (key.find(current) == std::string::npos) continue;
          std::string value(static_cast<const char*>(sqlite3_column_blob(rows, 1)), sqlite3_column_bytes(rows, 1));
          int rivers = 0;
          for (auto at = value.find("river"); at != std::string::npos; at = value.find("river", at + 1)) ++rivers;
          best = std::max(best, rivers);
        }
      }
      sqlite3_finalize(rows);
    }
    sqlite3_close(db);
  }
  return best;
}

// The share of the rivers' band (x 290-910, y 200-520 of the window) whose pixels differ
// between two screenshots by more than a small step in some channel. Over a world's moving
// scenery the same measure between two unpainted screenshots gives the noise floor.
double bandChange(const fs::path& a, const fs::path& b) {
  cairo_surface_t* one = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* two = cairo_image_surface_create_from_png(b.c_str());
  double share = 0;
  if (cairo_surface_status(one) == CAIRO_STATUS_SUCCESS && cairo_surface_status(two) == CAIRO_STATUS_SUCCESS) {
    int width = std::min(cairo_image_surface_get_width(one), cairo_image_surface_get_width(two));
    int height = std::min(cairo_image_surface_get_height(one), cairo_image_surface_get_height(two));
    long changed = 0, total = 0;
    for (int y = 200; y < std::min(520, height); ++y) {
      auto* r1 = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(one) + y * cairo_image_surface_get_stride(one));
      auto* r2 = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(two) + y * cairo_image_surface_get_stride(two));
      for (int x = 290; x < std::min(910, width); ++x) {
        ++total;
        for (int shift : {0, 8, 16}) {
          if (std::abs(static_cast<int>((r1[x] >> shift) & 255) - static_cast<int>((r2[x] >> shift) & 255)) > 40) {
            ++changed;
            break;
          }
        }
      }
    }
    share = total ? static_cast<double>(changed) / static_cast<double>(total) : 0;
  }
  cairo_surface_destroy(one);
  cairo_surface_destroy(two);
  return share;
}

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
  fs::path home = fs::path(VORN_TEST_OUTPUT_DIR) / "window-homes" / "recovery";
  fs::path out = fs::path(VORN_TEST_OUTPUT_DIR);
  fs::remove_all(home);

  double empty = 0, painted = 0, noise = 0;
  {
    Program vorn(VORN_EXECUTABLE, home);
    ASSERT_TRUE(vorn.waitForLine(frameLine, startLimit)) << vorn.output();
    auto w = x.windowOf(vorn.pid(), 10s);
    ASSERT_TRUE(w) << "no window\n" << vorn.output();
    pointer.origin(*w);
    eventually([&] { return (empty = x.screenshot(*w, out / "window-recovery-empty.png")) > 0; }, 10s);
    x.screenshot(*w, out / "window-recovery-empty-again.png");
    noise = bandChange(out / "window-recovery-empty.png", out / "window-recovery-empty-again.png");
    ASSERT_TRUE(pointer.chooseRiver(*w, trayLimit, startLimit)) << "River could not be chosen\n" << vorn.output();
    pointer.paintRiver(250);
    pointer.paintRiver(470);
    auto ended = std::chrono::steady_clock::now();
    ASSERT_TRUE(eventually([&] { return checkpointedRivers(home) == 2; }, 90s))
        << "no checkpoint holds both rivers (" << checkpointedRivers(home) << ")\n" << vorn.output();
    auto lostMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - ended).count();
    std::printf("recovery: the last stroke was checkpointed %lld ms after it ended (autosave interval 10000 ms)\n",
                static_cast<long long>(lostMs));
    // The lag is a figure, not a check: on a loaded machine the web process runs late. The timers
    // that bound it to the autosave interval are checked with fake clocks beside the code.
    // Two rivers cover about a tenth of their band; the scenery alone moves far less of it.
    eventually([&] {
      x.screenshot(*w, out / "window-recovery-painted.png");
      return (painted = bandChange(out / "window-recovery-empty.png", out / "window-recovery-painted.png")) > noise + 0.04;
    }, 10s);
    ASSERT_GT(painted, noise + 0.04) << "the rivers did not show (band change " << painted << ", scenery alone " << noise << ")";
    kill(vorn.pid(), SIGKILL);
    ASSERT_TRUE(vorn.wait(20s).has_value());
  }

  Program again(VORN_EXECUTABLE, home);
  ASSERT_TRUE(again.waitForLine(frameLine, startLimit)) << again.output();
  auto w = x.windowOf(again.pid(), 10s);
  ASSERT_TRUE(w) << "no window after the restart\n" << again.output();
  pointer.origin(*w);
  ASSERT_TRUE(eventually([&] { return promptShown(x, *w); }, 20s)) << "no recovery prompt\n" << again.output();
  x.screenshot(*w, out / "window-recovery-prompt.png");

  // Recover world has the focus.
  pointer.moveTo(promptX, promptY);
  pointer.key(XK_Return);
  ASSERT_TRUE(eventually([&] { return !promptShown(x, *w); }, 20s)) << "the prompt stayed\n" << again.output();
  double recovered = 0;
  eventually([&] {
    x.screenshot(*w, out / "window-recovery-recovered.png");
    recovered = bandChange(out / "window-recovery-empty.png", out / "window-recovery-recovered.png");
    return recovered - noise >= 0.75 * (painted - noise);
  }, 15s);
  EXPECT_GE(recovered - noise, 0.75 * (painted - noise))
      << "the recovered world lacks strokes (scenery alone " << noise << ", painted " << painted << ", recovered "
      << recovered << ")";

  x.requestClose(*w);
  auto status = again.wait(20s);
  ASSERT_TRUE(status.has_value()) << again.output();
  EXPECT_EQ(*status, 0) << again.output();
}

}  // namespace
}  // namespace vorn::testing
