// The real program under Xvfb as a new user meets its file and capture commands, through
// the pointer and the keyboard only: a painted world saved into the Library, saved under
// another name, opened and reopened from Recent Worlds, a screenshot and a video, and an
// export through the shell's save dialog. Each step is checked by the files that appear (world files,
// the web view's IndexedDB stores) and by the river showing on the window.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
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

std::vector<std::string> worldFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".vorn")
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

using Names = std::vector<std::string>;

// The rivers of a world file, or -1 when it cannot be read.
int riversIn(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  auto world = nlohmann::json::parse(text.str(), nullptr, false);
  return world.is_object() ? strokesOf(world, "river") : -1;
}

// The file's modification time in ns, 0 when it has none.
long long modified(const fs::path& file) {
  struct stat s {};
  if (stat(file.c_str(), &s) != 0) return 0;
  return static_cast<long long>(s.st_mtim.tv_sec) * 1000000000LL + s.st_mtim.tv_nsec;
}

// Whether the web view's local storage under `home` holds `text` (stored as UTF-16).
bool localStorageHolds(const fs::path& home, const std::string& text) {
  std::string wide;
  for (char c : text) {
    wide += c;
    wide += '\0';
  }
  std::error_code ec;
  for (auto it =
           fs::recursive_directory_iterator(home / ".local/share", fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) {
      ec.clear();
      continue;
    }
    if (it->path().string().find("localstorage") == std::string::npos || !it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (bytes.str().find(wide) != std::string::npos) return true;
  }
  return false;
}

class VornFilesWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A file dialog's windows go away while they are being looked at: that is no failure.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
    ASSERT_TRUE(pointer.ok()) << "the X server has no XTest extension";
  }

  // Opens File with a click and moves to its item `steps` down from New World (negative: up, wrapping).
  void fileItem(Window w, int steps) {
    ASSERT_TRUE(eventually(
        [&] {
          pointer.click(25, 14);
          return eventually([&] { return menuShown(w); }, 3s);
        },
        drawLimit))
        << "File did not open";
    pointer.key(XK_Down);
    for (int i = 0; i < steps; ++i) pointer.key(XK_Down);
    for (int i = 0; i > steps; --i) pointer.key(XK_Up);
  }
  // The open File menu's left edge (or another point of a menu) is panel-dark.
  bool menuShown(Window w, int px = 14, int py = 60) {
    Rgb c = rgbOf(x.pixel(w, px, py));
    return c.r < 60 && c.g < 60 && c.b < 60;
  }

  // Waits for the shell's file dialog, gives it the keyboard and answers it with `path`.
  void answerFileDialog(Program& vorn, Window main, const fs::path& path, bool save) {
    auto dialog = x.windowOf(vorn.pid(), 30s, main);
    ASSERT_TRUE(dialog) << "no file dialog\n" << vorn.output();
    // Keys reach it once it has drawn its contents.
    fs::path shot = out / (save ? "window-files-save-dialog.png" : "window-files-open-dialog.png");
    ASSERT_TRUE(eventually([&] { return x.screenshot(*dialog, shot) > 0.02; }, 30s)) << "the file dialog never drew";
    // The save dialog's name field has the focus; the open dialog takes a typed location after Ctrl+L.
    // A dialog still settling may drop the first keys: then they are typed once more.
    bool closed = false;
    for (int attempt = 0; attempt < 2 && !closed; ++attempt) {
      x.focus(*dialog);
      pointer.chord({XK_Control_L}, save ? XK_a : XK_l);
      pointer.type(path.string());
      if (save) {
        pointer.key(XK_Return);
      } else {
        // Return may only close the location's completion list: press the dialog's Open button.
        int width = 0, height = 0;
        x.size(*dialog, width, height);
        pointer.origin(*dialog);
        pointer.click(width - 44, height - 24);
        pointer.origin(main);
      }
      closed = eventually([&] { return !x.windowOf(vorn.pid(), 0ms, main); }, 10s);
      if (!closed) x.screenshot(*dialog, shot);
    }
    ASSERT_TRUE(closed) << "the file dialog stayed open (see " << shot << ")";
    // The keyboard goes back to the program's window, as a window manager gives it back.
    x.focus(main);
  }

  // The open-a-world picker is wider than the save prompt and the Save As dialog (440 px, from x 420).
  bool pickerShown(Window w) {
    Rgb c = rgbOf(x.pixel(w, 428, 400));
    return c.r < 45 && c.g < 45 && c.b < 45 && x.pixel(w, 428, 400) != 0xffffffff;
  }

  // The recording indicator's red dot in the pill at the top centre.
  bool recordingBadgeShown(Window w) {
    for (int py = 40; py < 90; py += 2)
      for (int px = 560; px < 720; px += 2) {
        Rgb c = rgbOf(x.pixel(w, px, py));
        // Full red at the top of its pulse; its dimmest phase still stands out from the dark pill.
        if (c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b) return true;
      }
    return false;
  }

  // The river shows in the painting band, against the unpainted picture taken at start.
  bool riverShown(Window w, const char* name) {
    return eventually(
        [&] {
          x.screenshot(w, out / name);
          return bandChange(out / "window-files-empty.png", out / name) > noise + 0.025;
        },
        drawLimit);
  }
  bool riverGone(Window w, const char* name) {
    return eventually(
        [&] {
          x.screenshot(w, out / name);
          return bandChange(out / "window-files-empty.png", out / name) < noise + 0.01;
        },
        drawLimit);
  }

  // Waits for the island, takes the unpainted pictures and paints a river that autosave holds.
  void startPainted(Program& vorn, const fs::path& home, Window& w) {
    auto shown = framedWindow(x, vorn);
    ASSERT_TRUE(shown) << "no first frame or no window\n" << vorn.output();
    w = *shown;
    pointer.origin(w);
    ASSERT_TRUE(islandShown(x, w)) << "the default world never showed\n" << vorn.output();
    x.screenshot(w, out / "window-files-empty.png");
    x.screenshot(w, out / "window-files-empty-again.png");
    noise = bandChange(out / "window-files-empty.png", out / "window-files-empty-again.png");
    ASSERT_TRUE(pointer.chooseRiver(w, trayLimit, startLimit)) << "River could not be chosen\n" << vorn.output();
    pointer.paintRiver(300, 60);
    ASSERT_TRUE(eventually([&] { return checkpointedRivers(home) >= 1; }, 90s)) << "no checkpoint holds the river\n"
                                                                                << vorn.output();
  }

  Display x;
  Pointer pointer;
  const fs::path out{VORN_TEST_OUTPUT_DIR};
  double noise = 0;
};

TEST_F(VornFilesWindow, SavesOpensReopensAndCaptures) {
  fs::path home = freshHome("files");
  fs::path library = home / "Vorn" / "Worlds";
  Program vorn(VORN_EXECUTABLE, home);
  Window w = None;
  ASSERT_NO_FATAL_FAILURE(startPainted(vorn, home, w));

  // Save: a new world lands in the Library under its world's label, without asking.
  pointer.chord({XK_Control_L}, XK_s);
  ASSERT_TRUE(eventually([&] { return worldFiles(library) == Names{"Floating Island 1.vorn"}; }, 30s))
      << "Save wrote " << worldFiles(library).size() << " files\n"
      << vorn.output();
  EXPECT_TRUE(eventually([&] { return riversIn(library / "Floating Island 1.vorn") == 1; }, 10s));
  // The saved world needs no recovery: its checkpoint goes once the page has taken the file.
  ASSERT_TRUE(eventually([&] { return !checkpointedWorld(home); }, 30s)) << "the saved world kept its checkpoint\n"
                                                                         << vorn.output();

  // Save As: the dialog offers the file's name selected; a new name renames the world file.
  pointer.chord({XK_Control_L, XK_Shift_L}, XK_s);
  ASSERT_TRUE(eventually([&] { return savePromptShown(x, w); }, 20s)) << "no Save As dialog\n" << vorn.output();
  x.screenshot(w, out / "window-files-save-as.png");
  pointer.type("pond");
  pointer.key(XK_Return);
  ASSERT_TRUE(eventually([&] { return worldFiles(library) == Names{"pond.vorn"}; }, 30s))
      << "Save As left " << (worldFiles(library).empty() ? "nothing" : worldFiles(library).front()) << "\n"
      << vorn.output();
  EXPECT_EQ(riversIn(library / "pond.vorn"), 1);

  // New World (the first item): the saved world leaves without a prompt.
  fileItem(w, 0);
  pointer.key(XK_Return);
  ASSERT_TRUE(riverGone(w, "window-files-new.png")) << "New World kept the river\n" << vorn.output();

  // Open a World: the picker lists the Library; the first world opens and Save writes back to it.
  pointer.chord({XK_Control_L}, XK_o);
  ASSERT_TRUE(eventually([&] { return pickerShown(w); }, 20s)) << "no open-a-world picker\n" << vorn.output();
  x.screenshot(w, out / "window-files-open-picker.png");
  pointer.key(XK_Return);
  ASSERT_TRUE(riverShown(w, "window-files-opened.png")) << "the opened world shows no river\n" << vorn.output();
  long long before = modified(library / "pond.vorn");
  pointer.chord({XK_Control_L}, XK_s);
  ASSERT_TRUE(eventually([&] { return modified(library / "pond.vorn") != before; }, 20s))
      << "Save did not write the opened file";
  EXPECT_EQ(worldFiles(library), Names{"pond.vorn"});

  // Recent Worlds (the third item) after a New World: pond, the one recent world, opens and takes the next Save.
  fileItem(w, 0);
  pointer.key(XK_Return);
  ASSERT_TRUE(riverGone(w, "window-files-new-again.png")) << "New World kept the river\n" << vorn.output();
  fileItem(w, 2);
  pointer.key(XK_Right);
  ASSERT_TRUE(eventually([&] { return menuShown(w, 240, 100); }, 20s)) << "Recent Worlds did not open";
  x.screenshot(w, out / "window-files-recent.png");
  before = modified(library / "pond.vorn");
  pointer.key(XK_Return);
  ASSERT_TRUE(riverShown(w, "window-files-reopened.png")) << "the recent world shows no river\n" << vorn.output();
  pointer.chord({XK_Control_L}, XK_s);
  ASSERT_TRUE(eventually([&] { return modified(library / "pond.vorn") != before; }, 20s))
      << "Save did not write the world reopened from Recent Worlds\n"
      << vorn.output();
  EXPECT_EQ(worldFiles(library), Names{"pond.vorn"});

  // Take a Screenshot: one picture in the media library.
  EXPECT_EQ(storedRecords(home, "screenshot-images"), 0);
  pointer.chord({XK_Control_L, XK_Shift_L}, XK_p);
  EXPECT_TRUE(eventually(
      [&] { return storedRecords(home, "screenshot-images") == 1 && storedRecords(home, "screenshots") == 1; }, 60s))
      << "no screenshot in the media library\n"
      << vorn.output();

  // Record a Video (Tools, four menus right of File, second item): one video in the media library.
  fileItem(w, 0);
  pointer.key(XK_Escape);  // closes File and leaves the focus on its button
  for (int i = 0; i < 4; ++i) pointer.key(XK_Right);
  pointer.key(XK_Down);
  pointer.key(XK_Down);
  pointer.key(XK_Return);
  ASSERT_TRUE(eventually([&] { return recordingBadgeShown(w); }, 30s)) << "no recording indicator\n" << vorn.output();
  x.screenshot(w, out / "window-files-recording.png");
  // Ended once the dot stays away for longer than its 1.2 s pulse.
  auto lastSeen = std::chrono::steady_clock::now();
  ASSERT_TRUE(eventually(
      [&] {
        auto now = std::chrono::steady_clock::now();
        if (recordingBadgeShown(w)) lastSeen = now;
        return now - lastSeen > 2500ms;
      },
      60s))
      << "the recording never ended\n"
      << vorn.output();
  if (!eventually([&] { return storedRecords(home, "video-files") == 1; }, 10s)) {
    // A web view whose recorder lacks its GStreamer elements makes no bytes: then nothing is stored.
    EXPECT_EQ(storedRecords(home, "videos"), 0) << "a video record without its file";
    std::printf("NOTE: this web view records no video bytes; the recording left the media library without a video\n");
  } else {
    EXPECT_EQ(storedRecords(home, "videos"), 1);
  }

  // The world was saved, so closing asks nothing.
  x.requestClose(w);
  auto status = vorn.wait(60s);
  ASSERT_TRUE(status.has_value()) << "the program did not close\n" << vorn.output();
  EXPECT_EQ(*status, 0) << vorn.output();
}

// The shell's save dialog in a program run of its own: a window manager would hand the keyboard
// back after a dialog, which a bare X server does not do reliably. (Import's open dialog takes
// its typed path but not reliably its Open press here, so Import is left to the unit tests.)
TEST_F(VornFilesWindow, ExportsACopyWhereTheDialogSays) {
  fs::path home = freshHome("files-export");
  fs::path library = home / "Vorn" / "Worlds";
  Program vorn(VORN_EXECUTABLE, home);
  Window w = None;
  ASSERT_NO_FATAL_FAILURE(startPainted(vorn, home, w));

  // Export a World (second from the end of File): a copy where the shell's dialog says.
  fs::path exported = home / "copy.vorn";
  fileItem(w, -2);
  pointer.key(XK_Return);
  answerFileDialog(vorn, w, exported, true);
  ASSERT_TRUE(eventually([&] { return riversIn(exported) == 1; }, 20s)) << "no exported copy\n" << vorn.output();
  EXPECT_TRUE(worldFiles(library).empty()) << "Export wrote into the Library";

  // A bare name lands in the user's home, where the dialog starts, not in the working folder.
  const fs::path byName = "copy-by-name.vorn";
  fs::remove(fs::current_path() / byName);
  fileItem(w, -2);
  pointer.key(XK_Return);
  answerFileDialog(vorn, w, byName, true);
  EXPECT_TRUE(eventually([&] { return riversIn(home / byName) == 1 || fs::exists(fs::current_path() / byName); }, 20s));
  EXPECT_EQ(riversIn(home / byName), 1) << "the export did not land in the home folder\n" << vorn.output();
  EXPECT_FALSE(fs::exists(fs::current_path() / byName)) << "the export landed in the working folder";
  fs::remove(fs::current_path() / byName);

  // The world is still unsaved: closing asks, and Don't Save lets the program end.
  ASSERT_TRUE(closeDiscarding(x, w, pointer, vorn, 20s)) << "closing an exported world did not ask\n" << vorn.output();
  auto status = vorn.wait(60s);
  ASSERT_TRUE(status.has_value()) << "the program did not close\n" << vorn.output();
  EXPECT_EQ(*status, 0) << vorn.output();
}

// The Save As dialog, the save prompt and the open-a-world picker in Chinese, chosen in Settings.
TEST_F(VornFilesWindow, ShowsTheFileDialogsInChinese) {
  fs::path home = freshHome("files-chinese");
  Program vorn(VORN_EXECUTABLE, home);
  auto shown = framedWindow(x, vorn);
  ASSERT_TRUE(shown) << "no first frame or no window\n" << vorn.output();
  Window w = *shown;
  pointer.origin(w);
  ASSERT_TRUE(islandShown(x, w)) << "the default world never showed\n" << vorn.output();

  // Edit > Settings… (the last item of Edit); the focus starts on Close, two Tabs on reach Language.
  fileItem(w, 0);
  pointer.key(XK_Escape);
  pointer.key(XK_Right);
  pointer.key(XK_Down);
  pointer.key(XK_Up);
  pointer.key(XK_Return);
  pointer.key(XK_Tab);
  pointer.key(XK_Tab);
  pointer.key(XK_Down);
  ASSERT_TRUE(eventually([&] { return localStorageHolds(home, "zh-CN"); }, 30s)) << "Chinese was not chosen\n"
                                                                                 << vorn.output();
  x.screenshot(w, out / "window-files-settings-zh.png");
  pointer.key(XK_Escape);

  ASSERT_TRUE(pointer.chooseRiver(w, trayLimit, startLimit)) << "River could not be chosen\n" << vorn.output();
  pointer.paintRiver(300, 60);
  ASSERT_TRUE(eventually([&] { return checkpointedRivers(home) >= 1; }, 90s)) << "no checkpoint holds the river\n"
                                                                              << vorn.output();

  pointer.chord({XK_Control_L, XK_Shift_L}, XK_s);
  ASSERT_TRUE(eventually([&] { return savePromptShown(x, w); }, 20s)) << "no Save As dialog\n" << vorn.output();
  x.screenshot(w, out / "window-files-save-as-zh.png");
  pointer.key(XK_Escape);
  ASSERT_TRUE(eventually([&] { return !savePromptShown(x, w); }, 20s)) << "Escape left the Save As dialog";

  // Opening asks to save first; Save (focused) keeps the world in the Library, then the picker lists it.
  pointer.chord({XK_Control_L}, XK_o);
  ASSERT_TRUE(eventually([&] { return savePromptShown(x, w); }, 20s)) << "no save prompt\n" << vorn.output();
  x.screenshot(w, out / "window-files-save-prompt-zh.png");
  pointer.key(XK_Return);
  fs::path library = home / "Vorn" / "Worlds";
  // File names keep the world's English label whatever the language.
  ASSERT_TRUE(eventually([&] { return worldFiles(library) == Names{"Floating Island 1.vorn"}; }, 30s)) << vorn.output();
  ASSERT_TRUE(eventually([&] { return pickerShown(w); }, 20s)) << "no open-a-world picker\n" << vorn.output();
  x.screenshot(w, out / "window-files-open-picker-zh.png");
  pointer.key(XK_Escape);

  x.requestClose(w);
  auto status = vorn.wait(60s);
  ASSERT_TRUE(status.has_value()) << "the program did not close\n" << vorn.output();
  EXPECT_EQ(*status, 0) << vorn.output();
}

}  // namespace
}  // namespace vorn::testing
