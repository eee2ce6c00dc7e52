// The real program under Xvfb: rivers painted with real pointer drags on the
// window's canvas, photographed and read back from the autosave checkpoint.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "Checkpoint.h"
#include "ProgramWindowTest.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class VornCanvasWindow : public ProgramWindowTest {};

TEST_F(VornCanvasWindow, PaintsARiverWithThePointer) {
  ASSERT_NO_FATAL_FAILURE(start(freshHome("canvas-stroke")));
  Program& vorn = *program;
  // The world's own motion between two unpainted pictures is the floor the river must clear.
  x.screenshot(w, out / "window-canvas-empty.png");
  x.screenshot(w, out / "window-canvas-empty-again.png");
  double noise = bandChange(out / "window-canvas-empty.png", out / "window-canvas-empty-again.png");

  // River from the palette's Waters tray; choosing it closes the tray. Then a wavy drag.
  ASSERT_TRUE(pointer.chooseRiver(w, trayLimit, startLimit)) << "River could not be chosen\n" << vorn.output();
  pointer.paintRiver(300, 60);

  // One river covers about a twentieth of its band, even drawn straight from the first point
  // to the last where the web view coalesced the moves under load.
  double painted = 0;
  eventually(
      [&] {
        x.screenshot(w, out / "window-canvas-river.png");
        return (painted = bandChange(out / "window-canvas-empty.png", out / "window-canvas-river.png")) > noise + 0.025;
      },
      drawLimit);
  EXPECT_GT(painted, noise + 0.025) << "the drag left no river on the window (band change " << painted
                                    << ", scenery alone " << noise << ")\n"
                                    << vorn.output();
  // The painted world is unsaved: closing asks first, and Don't Save lets the program go.
  EXPECT_TRUE(closeDiscarding(x, w, pointer, vorn, 20s)) << "closing a painted world did not ask to save\n"
                                                         << vorn.output();
  auto status = vorn.wait(20s);
  ASSERT_TRUE(status.has_value()) << vorn.output();
  EXPECT_EQ(*status, 0) << vorn.output();
}

// A stroke's points in window px, with `k` window px to the world unit and its first
// point at the press (300, y0).
struct Drawn {
  double top = 1e9, bottom = -1e9, right = -1e9;
};
Drawn drawnFrom(const nlohmann::json& stroke, int y0, double k) {
  const auto& points = stroke.at("points");
  double ax = points.at(0).at("x"), ay = points.at(0).at("y");
  Drawn d;
  for (const auto& p : points) {
    double y = y0 + (p.at("y").get<double>() - ay) * k;
    d.top = std::min(d.top, y);
    d.bottom = std::max(d.bottom, y);
    d.right = std::max(d.right, 300 + (p.at("x").get<double>() - ax) * k);
  }
  return d;
}

// Two rivers dragged one right after the other stay two strokes that each follow their own
// drag: no point of one lands near the other, and the moves the web view merges while the
// page runs late still give each its wave (a stroke drawn from its first point to its last
// alone would span about 22 px from top to bottom, its wave 80).
TEST_F(VornCanvasWindow, TwoQuickStrokesStayApartAndKeepTheirWaves) {
  ASSERT_NO_FATAL_FAILURE(start(freshHome("canvas-two-strokes")));
  Program& vorn = *program;
  ASSERT_TRUE(pointer.chooseRiver(w, trayLimit, startLimit)) << "River could not be chosen\n" << vorn.output();
  const int starts[] = {250, 470};
  for (int y0 : starts) pointer.paintRiver(y0);

  // A checkpoint taken while the page runs late may hold the second river as pressed so far:
  // wait for the one that holds its release, at the drag's right end.
  std::optional<nlohmann::json> world;
  auto released = [&](const nlohmann::json& w) {
    if (strokesOf(w, "river") < 2 || w.at("strokes").size() < 2) return false;
    const auto& strokes = w.at("strokes");
    double gap =
        strokes.at(1).at("points").at(0).at("y").get<double>() - strokes.at(0).at("points").at(0).at("y").get<double>();
    return gap > 0 && drawnFrom(strokes.at(1), starts[1], (starts[1] - starts[0]) / gap).right > 880;
  };
  ASSERT_TRUE(eventually([&] { return (world = checkpointedWorld(home)) && released(*world); }, 90s))
      << "no checkpoint holds both rivers released\n"
      << (world ? world->dump() : std::string()) << "\n"
      << vorn.output();
  x.screenshot(w, out / "window-canvas-two-rivers.png");
  const auto& strokes = world->at("strokes");
  ASSERT_EQ(strokes.size(), 2u) << world->dump();
  double gap =
      strokes.at(1).at("points").at(0).at("y").get<double>() - strokes.at(0).at("points").at(0).at("y").get<double>();
  ASSERT_GT(gap, 0) << "the second river does not start below the first\n" << world->dump();
  double k = (starts[1] - starts[0]) / gap;
  for (int i = 0; i < 2; ++i) {
    Drawn d = drawnFrom(strokes.at(i), starts[i], k);
    std::printf("river %d: y %.0f to %.0f, right end x %.0f\n", i + 1, d.top, d.bottom, d.right);
    // The wave stays within 40 px of its press; the other river is 220 px away.
    EXPECT_GT(d.top, starts[i] - 60) << "river " << i + 1 << " reaches up to y " << d.top << "\n" << world->dump();
    EXPECT_LT(d.bottom, starts[i] + 60) << "river " << i + 1 << " reaches down to y " << d.bottom << "\n"
                                        << world->dump();
    EXPECT_GT(d.bottom - d.top, 40) << "river " << i + 1 << " lost its wave\n" << world->dump();
    EXPECT_GT(d.right, 880) << "river " << i + 1 << " stops at x " << d.right << "\n" << world->dump();
  }
}

}  // namespace
}  // namespace vorn::testing
