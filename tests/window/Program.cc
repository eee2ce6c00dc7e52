/*
 * Starts the real program in a child process with its own home, collects its output through a
 * pipe, and looks at its windows through a separate X connection. Output moves only when `pump`
 * runs, which the two waiting methods do in short slices while they watch for text or for the
 * exit. Screen checks read pixels straight from a window, while comparisons work on PNG files that
 * `screenshot` wrote earlier. A usual run waits for the frame line, finds the window by process id
 * and then samples it.
 */
#include "Program.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace vorn::testing {

namespace fs = std::filesystem;
using namespace std::chrono;

Program::Program(std::string executable, fs::path home, std::vector<std::string> args) {
  fs::create_directories(home);
  int pipefd[2];
  // Close-on-exec drops both pipe ends when the program is executed; the copies `dup2` makes on 1
  // and 2 don't inherit the flag, so stdout and stderr keep writing to the pipe.
  if (pipe2(pipefd, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipefd[1], 1);
    dup2(pipefd[1], 2);
    // These are set after the fork, so the program keeps its data under `home` while the test's
    // own environment stays as it was.
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    std::vector<char*> argv{executable.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(executable.c_str(), argv.data());
    // Reached only when `execv` fails. `_exit` skips the exit handlers and buffers copied from the
    // test process, and 127 is the shell's usual code for a command that can't be run.
    _exit(127);
  }
  // The parent has to drop its write end, or reading would never reach the end of the output after
  // the child exits.
  close(pipefd[1]);
  out_ = pipefd[0];
}

Program::~Program() {
  // Once the child has been reaped its process id may belong to another process, so the kill
  // depends on `exited_`.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
}

// Makes at most one read of up to 4096 bytes. End of output or a read error closes the pipe and
// sets `out_` to -1, which the waiting loops take as the end.
void Program::pump(milliseconds limit) {
  if (out_ < 0) return;
  pollfd p{out_, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(limit.count())) <= 0) return;
  char buf[4096];
  ssize_t n = read(out_, buf, sizeof buf);
  if (n > 0) {
    output_.append(buf, static_cast<size_t>(n));
  } else {
    close(out_);
    out_ = -1;
  }
}

bool Program::waitForLine(const std::string& text, milliseconds limit) {
  auto end = steady_clock::now() + limit;
  // The search covers all output collected so far, so text printed before the call matches at
  // once, as does text split between two reads.
  while (output_.find(text) == std::string::npos) {
    auto left = duration_cast<milliseconds>(end - steady_clock::now());
    if (left.count() <= 0 || (out_ < 0)) return output_.find(text) != std::string::npos;
    pump(std::min(left, milliseconds(100)));
  }
  return true;
}

std::optional<int> Program::wait(milliseconds limit) {
  auto end = steady_clock::now() + limit;
  while (!exited_) {
    // WNOHANG keeps this a check, not a block. Once the child is reaped, `status_` is kept and
    // later calls return the same code without asking again.
    pid_t r = waitpid(pid_, &status_, WNOHANG);
    if (r == pid_) {
      exited_ = true;
      break;
    }
    if (steady_clock::now() > end) return std::nullopt;
    // Output is drained while waiting, since a child that fills the pipe would block on its next
    // write and not exit.
    pump(milliseconds(20));
  }
  while (out_ >= 0) pump(milliseconds(50));
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  // A death by signal is reported as a shell does: SIGKILL, number 9, gives 137.
  return 128 + WTERMSIG(status_);
}

Display::Display() { dpy_ = XOpenDisplay(nullptr); }
Display::~Display() {
  if (dpy_) XCloseDisplay(dpy_);
}

// Polls the root's direct children for a visible window whose _NET_WM_PID is `pid`, skipping
// `except`, so a second window of the same program can be found by passing the first. Windows
// nested deeper are not examined.
std::optional<Window> Display::windowOf(pid_t pid, milliseconds limit, Window except) {
  Atom pidAtom = XInternAtom(dpy_, "_NET_WM_PID", False);
  std::optional<Window> found;
  eventually(
      [&] {
        Window root = DefaultRootWindow(dpy_), parent, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(dpy_, root, &root, &parent, &children, &n)) return false;
        for (unsigned i = 0; i < n && !found; ++i) {
          XWindowAttributes a;
          if (children[i] == except || !XGetWindowAttributes(dpy_, children[i], &a) || a.map_state != IsViewable)
            continue;
          Atom type;
          int format;
          unsigned long count, after;
          unsigned char* data = nullptr;
          if (XGetWindowProperty(dpy_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                                 &data) == Success &&
              data) {
            // Xlib hands out 32-bit properties as an array of longs, even where a long has 64
            // bits, so the value must be read as one.
            if (count == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) found = children[i];
            XFree(data);
          }
        }
        if (children) XFree(children);
        return found.has_value();
      },
      limit);
  return found;
}

void Display::focus(Window w) {
  XRaiseWindow(dpy_, w);
  // The window has to be viewable, or the server answers the focus request with an error.
  XSetInputFocus(dpy_, w, RevertToPointerRoot, CurrentTime);
  XSync(dpy_, False);
}

bool Display::size(Window w, int& width, int& height) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy_, w, &a)) return false;
  width = a.width;
  height = a.height;
  return true;
}

void Display::resize(Window w, int width, int height) {
  XResizeWindow(dpy_, w, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(dpy_, False);
}

void Display::move(Window w, int x, int y) {
  XMoveWindow(dpy_, w, x, y);
  XSync(dpy_, False);
}

bool Display::position(Window w, int& x, int& y) {
  Window child;
  return XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &x, &y, &child);
}

void Display::requestClose(Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the message goes to the client that created the window. It is a
  // request: the program may ask its user first and stay open.
  XSendEvent(dpy_, w, False, NoEventMask, &e);
  XSync(dpy_, False);
}

bool Display::minSize(Window w, int& width, int& height) {
  XSizeHints hints{};
  long supplied = 0;
  // The hints can exist without a minimum size, so the flag is checked before the fields are used.
  if (!XGetWMNormalHints(dpy_, w, &hints, &supplied) || !(hints.flags & PMinSize)) return false;
  width = hints.min_width;
  height = hints.min_height;
  return true;
}

// Saves the window as a PNG and returns the share of pixels that differ from its commonest colour,
// or -1 when it can't be read. A blank window gives 0; with 768,000 of 1,024,000 pixels alike the
// result is 0.25.
double Display::screenshot(Window w, const fs::path& png) {
  int width = 0, height = 0;
  if (!size(w, width, height)) return -1;
  XImage* image =
      XGetImage(dpy_, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return -1;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  auto* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  std::map<uint32_t, long> counts;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffff;
      row[x] = pixel;
      ++counts[pixel];
    }
  }
  XDestroyImage(image);
  // The pixels were written straight into the surface's memory, so cairo has to be told before it
  // uses them.
  cairo_surface_mark_dirty(surface);
  fs::create_directories(png.parent_path());
  cairo_surface_write_to_png(surface, png.c_str());
  cairo_surface_destroy(surface);
  long most = 0;
  for (auto& [p, n] : counts) most = std::max(most, n);
  long total = static_cast<long>(width) * height;
  return total ? 1.0 - static_cast<double>(most) / static_cast<double>(total) : -1;
}

uint32_t Display::pixel(Window w, int x, int y) {
  XImage* image = XGetImage(dpy_, w, x, y, 1, 1, AllPlanes, ZPixmap);
  // Real values are masked to 24 bits, so this one can't be mistaken for a colour, not even white.
  if (!image) return 0xffffffff;
  uint32_t value = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xffffff;
  XDestroyImage(image);
  return value;
}

Rgb rgbOf(uint32_t pixel) {
  return {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
          static_cast<int>(pixel & 0xff)};
}

int middleRows(Display& x, Window w, const std::function<bool(Rgb)>& test) {
  int width = 0, height = 0;
  if (!x.size(w, width, height)) return 0;
  int found = 0;
  // In a window 800 high this samples the middle column from y 300 to 596, 75 rows. Callers get a
  // number of rows, so their thresholds depend on the window's height.
  for (int y = height * 3 / 8; y < height * 3 / 4; y += 4) {
    uint32_t pixel = x.pixel(w, width / 2, y);
    if (pixel != 0xffffffff && test(rgbOf(pixel))) ++found;
  }
  return found;
}

// Green must lead red by more than 20 and blue by more than 30: (90, 120, 80) passes, while grey
// (120, 120, 120) does not.
bool grass(Rgb c) { return c.g > c.r + 20 && c.g > c.b + 30; }

bool islandShown(Display& x, Window w) {
  return eventually([&] { return middleRows(x, w, grass) >= 3; }, drawLimit);
}

std::optional<Window> framedWindow(Display& x, Program& vorn) {
  // The line is awaited first, so the 30 seconds for finding the window start only after the
  // program has reported its frame.
  if (!vorn.waitForLine(frameLine, startLimit)) return std::nullopt;
  return x.windowOf(vorn.pid(), 30s);
}

double bandChange(const fs::path& a, const fs::path& b) { return regionChange(a, b, 290, 200, 910, 520); }

// Gives the share of pixels that changed between two images, within a rectangle clamped to the
// area both have. An image that can't be loaded gives 0, the same as no change, and so does an
// empty area.
double regionChange(const fs::path& a, const fs::path& b, int left, int top, int right, int bottom) {
  cairo_surface_t* one = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* two = cairo_image_surface_create_from_png(b.c_str());
  double share = 0;
  if (cairo_surface_status(one) == CAIRO_STATUS_SUCCESS && cairo_surface_status(two) == CAIRO_STATUS_SUCCESS) {
    int width = std::min(cairo_image_surface_get_width(one), cairo_image_surface_get_width(two));
    int height = std::min(cairo_image_surface_get_height(one), cairo_image_surface_get_height(two));
    long changed = 0, total = 0;
    for (int y = std::max(0, top); y < std::min(bottom, height); ++y) {
      auto* r1 = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(one) +
                                                   y * cairo_image_surface_get_stride(one));
      auto* r2 = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(two) +
                                                   y * cairo_image_surface_get_stride(two));
      for (int x = std::max(0, left); x < std::min(right, width); ++x) {
        ++total;
        for (int shift : {0, 8, 16}) {
          // One channel differing by more than 40 is enough, and the break keeps a pixel from
          // counting twice. A shift from 100 to 140 doesn't count; 141 does.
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

}  // namespace vorn::testing
