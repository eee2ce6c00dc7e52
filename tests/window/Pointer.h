#pragma once
// Drives the pointer through the XTest extension, as a mouse would. Test thread only.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace vorn::testing {

class Pointer {
 public:
  Pointer() : dpy_(XOpenDisplay(nullptr)) {}
  ~Pointer() {
    if (dpy_) XCloseDisplay(dpy_);
  }
  Pointer(const Pointer&) = delete;
  Pointer& operator=(const Pointer&) = delete;
  bool ok() const {
    int event = 0, error = 0, major = 0, minor = 0;
    return dpy_ && XTestQueryExtension(dpy_, &event, &error, &major, &minor);
  }
  // Window-relative positions become screen positions.
  void origin(Window w) {
    Window child = 0;
    XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &x0_, &y0_, &child);
  }
  void moveTo(int x, int y) {
    using namespace std::chrono_literals;
    XTestFakeMotionEvent(dpy_, -1, x0_ + x, y0_ + y, CurrentTime);
    XFlush(dpy_);
    std::this_thread::sleep_for(16ms);
  }
  void button(bool down) {
    using namespace std::chrono_literals;
    XTestFakeButtonEvent(dpy_, 1, down ? True : False, CurrentTime);
    XFlush(dpy_);
    std::this_thread::sleep_for(30ms);
  }
  void click(int x, int y) {
    moveTo(x, y);
    button(true);
    button(false);
  }

 private:
  ::Display* dpy_;
  int x0_ = 0;
  int y0_ = 0;
};

}  // namespace vorn::testing
