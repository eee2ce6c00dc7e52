// The real program under Xvfb, driven through the pointer and the keyboard: closing
// a painted world asks to save it first (Cancel keeps the program and its world, Save
// writes the world into the Library and lets the program close); the language switched
// in Settings and back; a step undone in History; a Library world renamed from its
// context menu; the user manual opened in the system's browser.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Checkpoint.h"
#include "Closing.h"
#include "Controls.h"
#include "Pointer.h"
#include "Program.h"
#include "ProgramWindowTest.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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
  ASSERT_TRUE(eventually([&] { return checkpointedRivers(home) >= 1; }, 90s)) << "no checkpoint holds the river\n"
                                                                              << vorn.output();
  x.requestClose(*w);
  ASSERT_TRUE(eventually([&] { return savePromptShown(x, *w); }, 20s))
      << "closing a painted world did not ask to save\n"
      << vorn.output();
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
  ASSERT_TRUE(eventually([&] { return savePromptShown(x, *w); }, 20s)) << "the second close did not ask\n"
                                                                       << vorn.output();
  pointer.key(XK_Return);
  auto status = vorn.wait(60s);
  ASSERT_TRUE(status.has_value()) << "Save did not let the program close\n" << vorn.output();
  EXPECT_EQ(*status, 0) << vorn.output();
  // A first save always numbers the name.
  EXPECT_EQ(libraryWorlds(home), std::vector<std::string>{"Floating Island 1.vorn"});
}

// A dialog's left padding: the dialogs are centred, at most 380 px wide, x 450-830.
constexpr Rect dialogPadding{454, 390, 464, 410};
// The Settings dialog's rows, inside its box.
constexpr Rect settingsRows{474, 150, 806, 650};
// The first card of the Library's Worlds tab, and the Library panel's header.
constexpr int firstCardX = 70, firstCardY = 145;
constexpr Rect libraryHeader{20, 48, 230, 70};
// The context menu opened at the card's middle covers the right of its bright preview.
constexpr Rect contextMenuOverCard{80, 152, 118, 168};

class VornDialogsWindowFlow : public ProgramWindowTest {
 protected:
  void paintRivers(int count) {
    ASSERT_TRUE(pointer.chooseRiver(w, trayLimit, startLimit)) << "River could not be chosen\n" << program->output();
    for (int i = 0; i < count; ++i) pointer.paintRiver(250 + 200 * i, 30);
    ASSERT_TRUE(eventually([&] { return checkpointedRivers(home) == count; }, 90s))
        << "no checkpoint holds the rivers\n"
        << program->output();
  }
};

TEST_F(VornDialogsWindowFlow, SwitchesTheLanguageToChineseInSettingsAndBack) {
  ASSERT_NO_FATAL_FAILURE(start(freshHome("dialogs-language")));
  // Edit > Settings…: on an empty world History… is the first enabled item, Up wraps to Settings….
  ASSERT_TRUE(openMenu(x, w, pointer, editX, editOnly)) << "Edit did not open\n" << program->output();
  pointer.key(XK_Down);
  pointer.key(XK_Up);
  pointer.key(XK_Return);
  ASSERT_TRUE(darkens(x, w, dialogPadding)) << "Settings did not open\n" << program->output();
  x.screenshot(w, out / "window-settings-en.png");

  // The focus starts on Close; Tab wraps to the account's button, then the language list.
  pointer.key(XK_Tab);
  pointer.key(XK_Tab);
  pointer.key(XK_Down);
  EXPECT_TRUE(eventually([&] { return storedSetting(home, "vorn.language") == "zh-CN"; }, 30s))
      << "the language stored is " << storedSetting(home, "vorn.language").value_or("none");
  double changed = 0;
  eventually(
      [&] {
        x.screenshot(w, out / "window-settings-zh.png");
        return (changed = regionChange(out / "window-settings-en.png", out / "window-settings-zh.png",
                                       settingsRows.left, settingsRows.top, settingsRows.right, settingsRows.bottom)) >
               0.02;
      },
      drawLimit);
  EXPECT_GT(changed, 0.02) << "the dialog's texts did not change\n" << program->output();

  pointer.key(XK_Up);
  EXPECT_TRUE(eventually([&] { return storedSetting(home, "vorn.language") == "en"; }, 30s))
      << "the language stored is " << storedSetting(home, "vorn.language").value_or("none");
  double back = 1;
  eventually(
      [&] {
        x.screenshot(w, out / "window-settings-en-again.png");
        return (back = regionChange(out / "window-settings-en.png", out / "window-settings-en-again.png",
                                    settingsRows.left, settingsRows.top, settingsRows.right, settingsRows.bottom)) <
               0.005;
      },
      drawLimit);
  EXPECT_LT(back, 0.005) << "the dialog did not come back to English\n" << program->output();
  pointer.key(XK_Escape);
  EXPECT_TRUE(clears(x, w, dialogPadding)) << "Escape did not close Settings";
  closeExpectingExit(false);
}

TEST_F(VornDialogsWindowFlow, UndoesTheNewestStepInTheHistoryDialog) {
  ASSERT_NO_FATAL_FAILURE(start(freshHome("dialogs-history")));
  ASSERT_NO_FATAL_FAILURE(paintRivers(2));
  // Edit > History…: Undo is the first enabled item, Redo is not, History… comes next.
  ASSERT_TRUE(openMenu(x, w, pointer, editX, editOnly)) << "Edit did not open\n" << program->output();
  pointer.key(XK_Down);
  pointer.key(XK_Down);
  pointer.key(XK_Return);
  ASSERT_TRUE(darkens(x, w, dialogPadding)) << "History did not open\n" << program->output();
  x.screenshot(w, out / "window-history.png");
  // From Close, Tab wraps to the newest step's box; tick it, then two Tabs reach "Undo selected".
  pointer.key(XK_Tab);
  pointer.key(XK_space);
  pointer.key(XK_Tab);
  pointer.key(XK_Tab);
  pointer.key(XK_Return);
  std::optional<nlohmann::json> world;
  EXPECT_TRUE(eventually([&] { return (world = checkpointedWorld(home)) && strokesOf(*world, "river") == 1; }, 90s))
      << "the checkpoint still holds " << (world ? strokesOf(*world, "river") : -1) << " rivers\n"
      << program->output();
  // The first river stays: it starts 200 px above the second.
  if (world && strokesOf(*world, "river") == 1) {
    x.screenshot(w, out / "window-history-undone.png");
  }
  pointer.key(XK_Escape);
  EXPECT_TRUE(clears(x, w, dialogPadding)) << "Escape did not close History";
  closeExpectingExit(true);
}

TEST_F(VornDialogsWindowFlow, RenamesALibraryWorldFromItsContextMenu) {
  ASSERT_NO_FATAL_FAILURE(start(freshHome("dialogs-library-rename")));
  ASSERT_NO_FATAL_FAILURE(paintRivers(1));
  pointer.keyWith(XK_Control_L, XK_s);
  ASSERT_TRUE(
      eventually([&] { return libraryWorlds(home) == std::vector<std::string>{"Floating Island 1.vorn"}; }, 60s))
      << "Save did not keep the world in the Library\n"
      << program->output();

  ASSERT_TRUE(togglePanel(x, w, pointer, 2)) << "View > Panels > Library did not work\n" << program->output();
  ASSERT_TRUE(darkens(x, w, libraryHeader)) << "the Library did not show\n" << program->output();
  x.screenshot(w, out / "window-library.png");
  // The card's context menu: End reaches Delete, Up Rename; the name field starts selected.
  ASSERT_TRUE(clears(x, w, contextMenuOverCard)) << "the card's preview never showed\n" << program->output();
  pointer.rightClick(firstCardX, firstCardY);
  ASSERT_TRUE(darkens(x, w, contextMenuOverCard)) << "no context menu over the card\n" << program->output();
  pointer.key(XK_End);
  pointer.key(XK_Up);
  pointer.key(XK_Return);
  ASSERT_TRUE(darkens(x, w, dialogPadding)) << "Rename did not open\n" << program->output();
  x.screenshot(w, out / "window-library-rename.png");
  pointer.type("sunset");
  pointer.key(XK_Return);
  EXPECT_TRUE(eventually([&] { return libraryWorlds(home) == std::vector<std::string>{"sunset.vorn"}; }, 60s))
      << "the Library holds " << (libraryWorlds(home).empty() ? "nothing" : libraryWorlds(home).front()) << "\n"
      << program->output();
  EXPECT_TRUE(clears(x, w, dialogPadding)) << "the Rename dialog stayed";
  x.screenshot(w, out / "window-library-renamed.png");
  closeExpectingExit(false);
}

// A stand-in for the system's web browser: the default application for web addresses
// writes each address it is given into a file.
class VornManualWindow : public VornDialogsWindowFlow {
 protected:
  void prepare() override {
    fs::create_directories(home / ".local/share/applications");
    fs::create_directories(home / ".config");
    fs::path browser = home / "browser.sh";
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << opened().string() << "\"\n";
    fs::permissions(browser, fs::perms::owner_all);
    std::ofstream(home / ".local/share/applications/vorn-test-browser.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" << browser.string()
        << " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n";
    std::ofstream(home / ".config/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/http=vorn-test-browser.desktop\n"
           "x-scheme-handler/https=vorn-test-browser.desktop\n";
  }
  fs::path opened() const { return home / "opened-addresses.txt"; }
  std::string openedText() const {
    std::ifstream in(opened());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(VornManualWindow, OpensTheUserManualInTheBrowserFromHelp) {
  ASSERT_NO_FATAL_FAILURE(start(freshHome("dialogs-manual")));
  // Help's first item is User Manual; its menu reaches past View's.
  ASSERT_TRUE(openMenu(x, w, pointer, helpX, helpOnly)) << "Help did not open\n" << program->output();
  x.screenshot(w, out / "window-menu-help.png");
  pointer.key(XK_Down);
  pointer.key(XK_Return);
  EXPECT_TRUE(eventually([&] { return openedText() == "https://vorn.kelditch.com/vorn/user-manual\n"; }, 30s))
      << "the browser was given \"" << openedText() << "\"\n"
      << program->output();
  closeExpectingExit(false);
}

}  // namespace
}  // namespace vorn::testing
