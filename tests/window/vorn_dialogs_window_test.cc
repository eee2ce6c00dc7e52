// The real program under Xvfb, driven through the pointer and the keyboard: closing
// a painted world asks to save it first; Cancel keeps the program and its world,
// Save writes the world into the Library and lets the program close.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Checkpoint.h"
#include "Closing.h"
#include "Pointer.h"
#include "Program.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The world files in the Library's Worlds folder under `home`.
std::vector<std::string> libraryWorlds(const fs::path& home) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(home / "Vorn" / "Worlds", ec))
    if (entry.path().extension() == ".vorn") names.push_back(entry.path().filename().string());
  return names;
}

TEST(VornDialogsWindow, ClosingAPaintedWorldAsksToSaveAndSaveKeepsItInTheLibrary) {
  Display x;
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  Pointer pointer;
  ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  fs::path home = freshHome("dialogs-save-prompt");
  fs::path out = fs::path(VORN_TEST_OUTPUT_DIR);
  Program vorn(VORN_EXECUTABLE, home);
  auto w = framedWindow(x, vorn);
  ASSERT_TRUE(w) << "no first frame or no window\n" << vorn.output();
  pointer.origin(*w);
  ASSERT_TRUE(islandShown(x, *w)) << "the default world never showed\n" << vorn.output();
  ASSERT_TRUE(pointer.chooseRiver(*w, trayLimit, startLimit)) << "River could not be chosen\n" << vorn.output();
  pointer.paintRiver(300, 60);

  // Once the page holds the stroke (its autosave has it), closing asks first.
  ASSERT_TRUE(eventually([&] {
    auto world = checkpointedWorld(home);
    return world && strokesOf(*world, "river") >= 1;
  }, 90s)) << "no checkpoint holds the river\n" << vorn.output();
  x.requestClose(*w);
  ASSERT_TRUE(eventually([&] { return savePromptShown(x, *w); }, 20s)) << "closing a painted world did not ask to save\n" << vorn.output();
  x.screenshot(*w, out / "window-save-prompt.png");

  // Cancel (Save has the focus; Tab twice reaches Cancel): the prompt goes, the program stays.
  pointer.key(XK_Tab);
  pointer.key(XK_Tab);
  pointer.key(XK_Return);
  ASSERT_TRUE(eventually([&] { return !savePromptShown(x, *w); }, 20s)) << "Cancel left the prompt\n" << vorn.output();
  EXPECT_FALSE(vorn.wait(0ms).has_value()) << "Cancel closed the program\n" << vorn.output();
  EXPECT_TRUE(libraryWorlds(home).empty()) << "Cancel saved the world";

  // Close again and Save: the world lands in the Library under its world's name, then the program ends.
  x.requestClose(*w);
  ASSERT_TRUE(eventually([&] { return savePromptShown(x, *w); }, 20s)) << "the second close did not ask\n" << vorn.output();
  pointer.key(XK_Return);
  auto status = vorn.wait(60s);
  ASSERT_TRUE(status.has_value()) << "Save did not let the program close\n" << vorn.output();
  EXPECT_EQ(*status, 0) << vorn.output();
  // A first save always numbers the name.
  EXPECT_EQ(libraryWorlds(home), std::vector<std::string>{"Floating Island 1.vorn"});
}

}  // namespace
}  // namespace vorn::testing
