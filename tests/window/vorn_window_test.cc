// The real program in a real window: it starts, draws the page with WebGL,
// and keeps its window state across a restart.

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "Program.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test gives the program its own home directory, waits for its first frame, then reads or
// changes the window through X and ends the program. What was kept is checked in the state file,
// by a second start in the same home, or both. X handles requests asynchronously, so a test polls
// until a new size or place is in force before it goes on; ending the program earlier could save
// the old one.
constexpr auto drawLimit = 60s;  // the composited page reaching the X window on a loaded machine

fs::path stateFile(const fs::path& home) { return home / ".local/share/com.kelditch.vorn/.window-state.json"; }

// A failed ASSERT returns from this helper only, so the calling test carries on after it.
void expectSize(Display& x, Window w, int width, int height) {
  int actualWidth = 0, actualHeight = 0;
  ASSERT_TRUE(x.size(w, actualWidth, actualHeight));
  EXPECT_EQ(actualWidth, width);
  EXPECT_EQ(actualHeight, height);
}

// Closes the window as a window manager would and expects a clean exit.
void closeAndExpectExit(Display& x, Window w, Program& vorn) {
  x.requestClose(w);
  auto status = vorn.wait(20s);
  ASSERT_TRUE(status.has_value()) << "vorn did not exit after its window was closed\n" << vorn.output();
  EXPECT_EQ(*status, 0) << vorn.output();
  // GLib tags its failed runtime checks with -CRITICAL in the log, and these leave the exit status
  // at 0, so the output is searched as well.
  EXPECT_EQ(vorn.output().find("-CRITICAL"), std::string::npos) << vorn.output();
}

TEST(VornWindow, StartsAt1280By800AndDrawsThePageWithWebGL) {
  Display x;
  ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
  auto home = freshHome("first-start");
  Program vorn(VORN_EXECUTABLE, home);
  auto w = framedWindow(x, vorn);
  ASSERT_TRUE(w) << vorn.output();
  expectSize(x, *w, 1280, 800);
  int minW = 0, minH = 0;
  ASSERT_TRUE(x.minSize(*w, minW, minH));
  EXPECT_EQ(minW, 480);
  EXPECT_EQ(minH, 480);

  // Give the canvas a few frames, then photograph the real window.
  double varied = 0;
  // The result of the wait is dropped on purpose: the check below then reports the last measured
  // share. Each poll writes the picture again, so the file shows the final attempt even when the
  // test fails.
  eventually([&] { return (varied = x.screenshot(*w, fs::path(VORN_TEST_OUTPUT_DIR) / "window-main.png")) > 0.01; },
             drawLimit);
  EXPECT_GT(varied, 0.01) << "the window shows one flat colour";
  closeAndExpectExit(x, *w, vorn);
}

TEST(VornWindow, KeepsASizeAndPlaceAcrossARestart) {
  Display x;
  ASSERT_TRUE(x.ok());
  auto home = freshHome("resize");
  {
    Program vorn(VORN_EXECUTABLE, home);
    auto w = framedWindow(x, vorn);
    ASSERT_TRUE(w) << vorn.output();
    x.resize(*w, 900, 640);
    int width = 0, height = 0;
    // The size is confirmed before the move is asked for, so a failure points to one request or
    // the other.
    ASSERT_TRUE(eventually([&] { return x.size(*w, width, height) && width == 900 && height == 640; }, 20s));
    x.move(*w, 120, 90);
    int left = 0, top = 0;
    ASSERT_TRUE(eventually([&] { return x.position(*w, left, top) && left == 120 && top == 90; }, 20s));
    // The first run has to be over before the file is read and the second run starts in the same
    // home.
    closeAndExpectExit(x, *w, vorn);
  }
  std::ifstream in(stateFile(home));
  ASSERT_TRUE(in) << "no window state saved";
  // With exceptions turned off, a broken file parses to a discarded value. That contains no
  // "main", so the next check fails with a message instead of a throw.
  auto saved = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(saved.contains("main")) << saved.dump();
  EXPECT_EQ(saved["main"]["width"], 900);
  EXPECT_EQ(saved["main"]["height"], 640);
  // Only the presence of these keys is checked; the restart below shows that the place is really
  // restored.
  for (const char* flag : {"x", "y", "maximized", "visible", "decorated", "fullscreen"}) {
    EXPECT_TRUE(saved["main"].contains(flag)) << flag;
  }

  Program again(VORN_EXECUTABLE, home);
  auto w = framedWindow(x, again);
  ASSERT_TRUE(w) << again.output();
  expectSize(x, *w, 900, 640);
  int left = 0, top = 0;
  ASSERT_TRUE(x.position(*w, left, top));
  EXPECT_EQ(left, 120);
  EXPECT_EQ(top, 90);
  closeAndExpectExit(x, *w, again);
}

// Ended by a signal (SIGTERM at logout, SIGINT from a terminal), the program quits cleanly
// and keeps the window's place and size, as closing the window does.
TEST(VornWindow, KeepsASizeAndPlaceWhenEndedBySignal) {
  Display x;
  ASSERT_TRUE(x.ok());
  struct Case {
    int signal;
    const char* name;
    int width, height, left, top;
  };
  // The two cases use different sizes and places, all unlike the 1280 by 800 of a first start, so
  // neither the defaults nor the other case's values can pass.
  for (const Case& c : {Case{SIGTERM, "sigterm", 900, 640, 120, 90}, Case{SIGINT, "sigint", 760, 560, 200, 150}}) {
    SCOPED_TRACE(c.name);
    auto home = freshHome(std::string("signal-") + c.name);
    {
      Program vorn(VORN_EXECUTABLE, home);
      auto w = framedWindow(x, vorn);
      ASSERT_TRUE(w) << vorn.output();
      x.resize(*w, c.width, c.height);
      int width = 0, height = 0;
      ASSERT_TRUE(eventually([&] { return x.size(*w, width, height) && width == c.width && height == c.height; }, 20s));
      x.move(*w, c.left, c.top);
      int left = 0, top = 0;
      ASSERT_TRUE(eventually([&] { return x.position(*w, left, top) && left == c.left && top == c.top; }, 20s));
      ASSERT_EQ(kill(vorn.pid(), c.signal), 0);
      auto status = vorn.wait(30s);
      ASSERT_TRUE(status.has_value()) << "vorn did not end on the signal\n" << vorn.output();
      // Zero shows that the program handled the signal and quit by itself; dying from SIGTERM
      // would be reported as 128 + 15 = 143.
      EXPECT_EQ(*status, 0) << vorn.output();
    }
    Program again(VORN_EXECUTABLE, home);
    auto w = framedWindow(x, again);
    ASSERT_TRUE(w) << again.output();
    expectSize(x, *w, c.width, c.height);
    int left = 0, top = 0;
    ASSERT_TRUE(x.position(*w, left, top));
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(top, c.top);
    closeAndExpectExit(x, *w, again);
  }
}

// Plays a window manager's part in making `w` fullscreen or not: its state
// property, and its size, in either order.
void setFullscreenAsAWindowManager(Window w, bool on, bool resizeFirst, int width, int height) {
  ::Display* dpy = XOpenDisplay(nullptr);
  // This is a separate connection to the X server, closed at the end; the window id is valid
  // across connections.
  ASSERT_TRUE(dpy);
  Atom state = XInternAtom(dpy, "_NET_WM_STATE", False);
  Atom fullscreen = XInternAtom(dpy, "_NET_WM_STATE_FULLSCREEN", False);
  // XSync waits until the server has processed the request, which makes the order of the two steps
  // real and not just the order of the calls.
  auto resize = [&] {
    XResizeWindow(dpy, w, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(dpy, False);
  };
  auto mark = [&] {
    // The property is replaced as a whole: one atom marks the window fullscreen, and a count of 0
    // leaves an empty list, which clears every other state too.
    XChangeProperty(dpy, w, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&fullscreen),
                    on ? 1 : 0);
    XSync(dpy, False);
  };
  if (resizeFirst) {
    resize();
    mark();
  } else {
    mark();
    resize();
  }
  XCloseDisplay(dpy);
}

// The size kept for a fullscreen window is its size before: the next start leaves
// fullscreen to that size, however the window manager orders its messages.
TEST(VornWindow, KeepsTheSizeFromBeforeFullscreen) {
  Display x;
  ASSERT_TRUE(x.ok());
  // If the resize comes first, the program sees 1600 by 1000 while the window is not yet marked
  // fullscreen, and must still not keep that as the normal size. Both orders have to save the same
  // result.
  for (bool resizeFirst : {true, false}) {
    SCOPED_TRACE(resizeFirst ? "resized first" : "marked first");
    auto home = freshHome(resizeFirst ? "fullscreen-resized-first" : "fullscreen-marked-first");
    Program vorn(VORN_EXECUTABLE, home);
    auto w = framedWindow(x, vorn);
    ASSERT_TRUE(w) << vorn.output();
    x.resize(*w, 900, 640);
    int width = 0, height = 0;
    // This size must be in force before fullscreen begins, because it is the one expected in the
    // file.
    ASSERT_TRUE(eventually([&] { return x.size(*w, width, height) && width == 900 && height == 640; }, 20s));
    setFullscreenAsAWindowManager(*w, true, resizeFirst, 1600, 1000);
    ASSERT_TRUE(eventually([&] { return x.size(*w, width, height) && width == 1600 && height == 1000; }, 20s));
    closeAndExpectExit(x, *w, vorn);
    std::ifstream in(stateFile(home));
    auto saved = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(saved.contains("main")) << saved.dump();
    // The flag and the size are saved independently: fullscreen is true, while width and height
    // stay 900 and 640, not 1600 and 1000.
    EXPECT_EQ(saved["main"]["fullscreen"], true) << saved.dump();
    EXPECT_EQ(saved["main"]["width"], 900) << saved.dump();
    EXPECT_EQ(saved["main"]["height"], 640) << saved.dump();
  }
}

TEST(VornWindow, IgnoresADamagedStateFile) {
  Display x;
  ASSERT_TRUE(x.ok());
  auto home = freshHome("damaged-state");
  // Opening an output stream does not create missing directories, and the program has not yet run
  // in this home.
  fs::create_directories(stateFile(home).parent_path());
  // The text lacks its closing braces, so it is not valid JSON, and its values are unusable as
  // well. The temporary stream closes at the end of the statement, so the file is fully written
  // before the program starts.
  std::ofstream(stateFile(home)) << R"({"main": {"width": "wide", "height": -5)";
  Program vorn(VORN_EXECUTABLE, home);
  auto w = framedWindow(x, vorn);
  ASSERT_TRUE(w) << vorn.output();
  // The size of a first start shows that nothing was taken from the file.
  expectSize(x, *w, 1280, 800);
  closeAndExpectExit(x, *w, vorn);
}

}  // namespace
}  // namespace vorn::testing
