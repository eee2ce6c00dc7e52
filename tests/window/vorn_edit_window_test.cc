// The real program under Xvfb, driven as a user would with the pointer and the keyboard:
// the Edit panel's eraser and view tools, and the Edit panel found where it was put after
// a restart. Read from the window's pixels and the autosave checkpoint.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "Checkpoint.h"
#include "Controls.h"
#include "ProgramWindowTest.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The first river stroke of a world document, or none.
const nlohmann::json* firstRiver(const nlohmann::json& world) {
  for (const auto& stroke : world.at("strokes"))
    if (stroke.value("material", "") == "river") return &stroke;
  return nullptr;
}

// The dabs of erasure painted on a stroke's surface.
size_t erasureDabs(const nlohmann::json& stroke) {
  auto surface = stroke.find("surface");
  if (surface == stroke.end() || !surface->is_object()) return 0;
  auto erasure = surface->find("erasure");
  if (erasure == surface->end() || !erasure->is_object()) return 0;
  auto paint = erasure->find("paint");
  return paint != erasure->end() && paint->is_array() ? paint->size() : 0;
}

class VornEditWindow : public ProgramWindowTest {
 protected:
  void openEditPanel() {
    ASSERT_TRUE(togglePanel(x, w, pointer, 0)) << "View > Panels > Edit did not work\n" << program->output();
    ASSERT_TRUE(darkens(x, w, editPanelBody)) << "the Edit panel did not show\n" << program->output();
  }
  // Waits for a checkpoint whose world passes `test`; the last one read.
  template <typename Test>
  std::optional<nlohmann::json> checkpointWhere(Test test) {
    std::optional<nlohmann::json> world;
    eventually([&] { return (world = checkpointedWorld(home)) && test(*world); }, 90s);
    return world;
  }
};

TEST_F(VornEditWindow, TheEraserRubsOutPartOfARiver) {
  ASSERT_NO_FATAL_FAILURE(start(freshHome("edit-eraser")));
  x.screenshot(w, out / "window-eraser-empty.png");
  ASSERT_TRUE(pointer.chooseRiver(w, trayLimit, startLimit)) << "River could not be chosen\n" << program->output();
  pointer.paintRiver(300, 0);
  auto painted = checkpointWhere([](const nlohmann::json& world) { return strokesOf(world, "river") == 1; });
  ASSERT_TRUE(painted) << "no checkpoint holds the river\n" << program->output();
  // A busy machine draws the stroke after autosave has it: the picture before is one that shows it whole.
  ASSERT_TRUE(eventually(
      [&] {
        x.screenshot(w, out / "window-eraser-before.png");
        return regionChange(out / "window-eraser-empty.png", out / "window-eraser-before.png", 594, 285, 606, 315) >
                   0.5 &&
               regionChange(out / "window-eraser-empty.png", out / "window-eraser-before.png", 340, 290, 420, 310) >
                   0.5;
      },
      drawLimit))
      << "the river never showed\n"
      << program->output();

  // The eraser from the Edit panel, then a drag down across the middle of the river.
  ASSERT_NO_FATAL_FAILURE(openEditPanel());
  pointer.click(eraserX, toolRowY);
  ASSERT_TRUE(eventually([&] { return toolPressed(x, w, eraserX); }, 20s)) << "the eraser is not pressed\n"
                                                                           << program->output();
  pointer.drag(600, 220, 600, 380, 16);
  auto erased = checkpointWhere([](const nlohmann::json& world) {
    const auto* river = firstRiver(world);
    return river && erasureDabs(*river) > 0;
  });
  ASSERT_TRUE(erased) << "no erasure reached the checkpoint\n" << program->output();
  EXPECT_EQ(strokesOf(*erased, "river"), 1) << "the river is gone, not rubbed out in part\n" << erased->dump();
  // The middle of the river is gone from the window; its ends are still there.
  bool gone = eventually(
      [&] {
        x.screenshot(w, out / "window-eraser-after.png");
        return regionChange(out / "window-eraser-before.png", out / "window-eraser-after.png", 594, 285, 606, 315) >
               0.5;
      },
      drawLimit);
  EXPECT_TRUE(gone) << "the rubbed part still shows\n" << program->output();
  EXPECT_LT(regionChange(out / "window-eraser-before.png", out / "window-eraser-after.png", 340, 290, 420, 310), 0.3)
      << "the river's left end went too";
  closeExpectingExit(true);
}

TEST_F(VornEditWindow, PausesTheWorldMovesTheViewAndCentresIt) {
  ASSERT_NO_FATAL_FAILURE(start(freshHome("edit-move-view")));
  ASSERT_NO_FATAL_FAILURE(openEditPanel());
  pointer.click(pauseX, toolRowY);
  ASSERT_TRUE(eventually([&] { return toolPressed(x, w, pauseX); }, 20s)) << "Pause is not pressed\n"
                                                                          << program->output();
  // Paused, the world holds still: two pictures in a row are alike.
  x.screenshot(w, out / "window-paused.png");
  bool still = eventually(
      [&] {
        x.screenshot(w, out / "window-paused-again.png");
        return bandChange(out / "window-paused.png", out / "window-paused-again.png") < 0.002;
      },
      drawLimit);
  EXPECT_TRUE(still) << "the paused world still moves: band change "
                     << bandChange(out / "window-paused.png", out / "window-paused-again.png");
  x.screenshot(w, out / "window-paused.png");

  // Move view, a drag to the left: the island goes with it.
  pointer.click(moveX, toolRowY);
  ASSERT_TRUE(eventually([&] { return toolPressed(x, w, moveX); }, 20s)) << "Move view is not pressed\n"
                                                                         << program->output();
  pointer.drag(800, 450, 500, 450, 30);
  double moved = 0;
  eventually(
      [&] {
        x.screenshot(w, out / "window-moved-view.png");
        return (moved = bandChange(out / "window-paused.png", out / "window-moved-view.png")) > 0.2;
      },
      drawLimit);
  EXPECT_GT(moved, 0.2) << "the view did not move\n" << program->output();

  // Centre view brings the paused picture back.
  pointer.click(centreX, toolRowY);
  double back = 1;
  eventually(
      [&] {
        x.screenshot(w, out / "window-centred-view.png");
        return (back = bandChange(out / "window-paused.png", out / "window-centred-view.png")) < 0.01;
      },
      drawLimit);
  EXPECT_LT(back, 0.01) << "Centre view did not bring the view back\n" << program->output();
  closeExpectingExit(false);
}

TEST_F(VornEditWindow, FindsTheEditPanelWhereItWasPutAfterARestart) {
  fs::path place = freshHome("edit-panel-place");
  ASSERT_NO_FATAL_FAILURE(start(place));
  ASSERT_NO_FATAL_FAILURE(openEditPanel());
  // Dragged by its top strip 300 px right and 200 px down.
  pointer.drag(60, 46, 360, 246, 30);
  const Rect movedBody{editPanelBody.left + 300, editPanelBody.top + 200, editPanelBody.right + 300,
                       editPanelBody.bottom + 200};
  ASSERT_TRUE(darkens(x, w, movedBody)) << "the panel did not follow the drag\n" << program->output();
  ASSERT_TRUE(clears(x, w, editPanelBody)) << "the panel is still at its first place\n" << program->output();
  x.screenshot(w, out / "window-edit-panel-moved.png");
  closeExpectingExit(false);
  std::printf("stored: vorn.edit %s, vorn.edit.position %s\n",
              storedSetting(home, "vorn.edit").value_or("none").c_str(),
              storedSetting(home, "vorn.edit.position").value_or("none").c_str());

  program.reset();
  ASSERT_NO_FATAL_FAILURE(start(place));
  EXPECT_TRUE(darkens(x, w, movedBody)) << "after the restart the panel is not where it was put\n" << program->output();
  EXPECT_TRUE(clears(x, w, editPanelBody)) << "after the restart the panel is back at its first place";
  x.screenshot(w, out / "window-edit-panel-restarted.png");
  closeExpectingExit(false);
}

}  // namespace
}  // namespace vorn::testing
