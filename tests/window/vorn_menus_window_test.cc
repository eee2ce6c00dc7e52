// The real program under Xvfb with its menu bar: menus opened by the pointer and by the
// keyboard, read from the window's pixels.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "Controls.h"
#include "Pointer.h"
#include "Program.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class VornMenusWindow : public ::testing::Test {
 protected:
  std::optional<Window> start(Program& vorn) {
    auto shown = framedWindow(x, vorn);
    if (!shown) return shown;
    pointer.origin(*shown);
    if (!islandShown(x, *shown)) return std::nullopt;
    return shown;
  }
  void closeAndExpectExit(Window w, Program& vorn) {
    x.requestClose(w);
    auto status = vorn.wait(20s);
    ASSERT_TRUE(status.has_value()) << vorn.output();
    EXPECT_EQ(*status, 0) << vorn.output();
  }
  bool region(Rect r, bool dark, Window w) { return dark ? darkens(x, w, r) : clears(x, w, r); }
  Display x;
  Pointer pointer;
  const fs::path out{VORN_TEST_OUTPUT_DIR};
};

TEST_F(VornMenusWindow, OpensTheMenusByPointerAndByKeyboard) {
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  Program vorn(VORN_EXECUTABLE, freshHome("menus"));
  auto w = start(vorn);
  ASSERT_TRUE(w) << "no first frame, window or island\n" << vorn.output();
  EXPECT_TRUE(region(fileOnly, false, *w)) << "a menu shows before any click";

  // The pointer: File opens on a click, pointing at Edit moves the open menu there.
  EXPECT_TRUE(openMenu(x, *w, pointer, fileX, fileOnly)) << "File did not open\n" << vorn.output();
  x.screenshot(*w, out / "window-menu-file.png");
  pointer.moveTo(editX, barY);
  EXPECT_TRUE(region(editOnly, true, *w)) << "pointing at Edit did not open it";
  EXPECT_TRUE(region(fileOnly, false, *w)) << "File stayed open";

  // The keyboard: Escape closes and leaves the focus on Edit; Down opens it, Right moves to View.
  pointer.key(XK_Escape);
  EXPECT_TRUE(region(editOnly, false, *w)) << "Escape did not close Edit";
  pointer.key(XK_Down);
  EXPECT_TRUE(region(editOnly, true, *w)) << "Down did not open Edit";
  pointer.key(XK_Right);
  EXPECT_TRUE(region(viewOnly, true, *w)) << "Right did not open View";
  x.screenshot(*w, out / "window-menu-view.png");
  pointer.key(XK_Escape);
  EXPECT_TRUE(region(viewOnly, false, *w)) << "Escape did not close View";
  closeAndExpectExit(*w, vorn);
}

// File > Exit ends the program cleanly, chosen with the keyboard or the pointer.
TEST_F(VornMenusWindow, ExitsFromTheFileMenuWithoutComplaint) {
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  for (bool byPointer : {false, true}) {
    SCOPED_TRACE(byPointer ? "pointer" : "keyboard");
    Program vorn(VORN_EXECUTABLE, freshHome(byPointer ? "menus-exit-pointer" : "menus-exit-keys"));
    auto w = start(vorn);
    ASSERT_TRUE(w) << "no first frame, window or island\n" << vorn.output();
    ASSERT_TRUE(openMenu(x, *w, pointer, fileX, fileOnly)) << "File did not open\n" << vorn.output();
    if (byPointer) {
      pointer.click(31, 254);  // Exit, File's last item
    } else {
      // Up from the first item wraps to the last.
      pointer.key(XK_Down);
      pointer.key(XK_Up);
      pointer.key(XK_Return);
    }
    auto status = vorn.wait(30s);
    ASSERT_TRUE(status.has_value()) << "File > Exit did not end the program\n" << vorn.output();
    EXPECT_EQ(*status, 0) << vorn.output();
    EXPECT_EQ(vorn.output().find("-CRITICAL"), std::string::npos) << vorn.output();
  }
}

}  // namespace
}  // namespace vorn::testing
