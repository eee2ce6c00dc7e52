#pragma once
// Runs a program of ours under the test's X display with its own per-user
// folders, and finds and photographs its top-level window. Test thread only.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorn::testing {

// The real program's first frame: a cold WebKit start on a loaded machine takes long.
inline constexpr std::chrono::milliseconds startLimit{60000};
inline const std::string frameLine = "vorn: first frame drawn (renderer webgl)";
// A frame of the canvas on a loaded machine.
inline constexpr std::chrono::milliseconds drawLimit{60000};

class Program {
 public:
  // `home` becomes HOME and holds the XDG data, cache and config folders.
  Program(std::string executable, std::filesystem::path home, std::vector<std::string> args = {});
  ~Program();

  // Waits for a line of standard output or error containing `text`.
  bool waitForLine(const std::string& text, std::chrono::milliseconds limit);
  const std::string& output() const { return output_; }

  // Waits for the process to end; its exit status, or none on time-out.
  std::optional<int> wait(std::chrono::milliseconds limit);
  pid_t pid() const { return pid_; }

 private:
  void pump(std::chrono::milliseconds limit);
  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
  bool exited_ = false;
  int status_ = 0;
};

class Display {
 public:
  Display();
  ~Display();
  bool ok() const { return dpy_ != nullptr; }

  // The mapped top-level window of process `pid` other than `except`, waiting up to `limit`.
  std::optional<Window> windowOf(pid_t pid, std::chrono::milliseconds limit, Window except = None);
  // Gives a window the keyboard, as a window manager does for a new dialog.
  void focus(Window w);
  bool size(Window w, int& width, int& height);
  void resize(Window w, int width, int height);
  void move(Window w, int x, int y);
  // The window's top-left corner on the screen.
  bool position(Window w, int& x, int& y);
  // Sends the close request a window manager would send.
  void requestClose(Window w);
  bool minSize(Window w, int& width, int& height);
  // Saves the window's pixels as PNG; answers the share of pixels that differ
  // from the most common colour (0 for a blank window), or a negative number.
  double screenshot(Window w, const std::filesystem::path& png);
  // One pixel as 0xRRGGBB, or 0xffffffff when it cannot be read.
  uint32_t pixel(Window w, int x, int y);

 private:
  ::Display* dpy_ = nullptr;
};

struct Rgb {
  int r, g, b;
};
Rgb rgbOf(uint32_t pixel);

// How many of the window's middle column pixels, from 3/8 to 3/4 of its height, pass `test`.
int middleRows(Display& x, Window w, const std::function<bool(Rgb)>& test);
// The default island's grass top is clearly greener than red and blue, unlike its sky.
bool grass(Rgb c);
// Waits up to `drawLimit` for the default island to show in the middle of the window.
bool islandShown(Display& x, Window w);

// The share of the painting band (x 290-910, y 200-520 of the window, where the tests'
// rivers go) whose pixels differ between two screenshots by more than a small step in
// some channel. Between two unpainted screenshots of a moving world it gives the noise floor.
double bandChange(const std::filesystem::path& a, const std::filesystem::path& b);
// The same share for the window rectangle from (left, top) to (right, bottom), exclusive.
double regionChange(const std::filesystem::path& a, const std::filesystem::path& b, int left, int top, int right,
                    int bottom);

// Waits for the program's first frame, then for its top-level window; none when either never comes.
std::optional<Window> framedWindow(Display& x, Program& vorn);

#ifdef VORN_TEST_OUTPUT_DIR
// An empty home folder of this name for one test's program, under the test output.
inline std::filesystem::path freshHome(const std::string& name) {
  std::filesystem::path home = std::filesystem::path(VORN_TEST_OUTPUT_DIR) / "window-homes" / name;
  std::filesystem::remove_all(home);
  return home;
}
#endif

// Polls `done` every 20 ms until it answers true or `limit` passes.
template <typename Fn>
bool eventually(Fn done, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    struct timespec ts {
      0, 20'000'000
    };
    nanosleep(&ts, nullptr);
  }
  return done();
}

}  // namespace vorn::testing
