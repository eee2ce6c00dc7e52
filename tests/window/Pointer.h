#pragma once
// Drives the pointer and keyboard through the XTest extension, as a person
// would. Test thread only; link Xtst.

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
    XTestFakeMotionEvent(dpy_, -1, x0_ + x, y0_ + y, CurrentTime);
    XFlush(dpy_);
    pause(16);
  }
  void button(bool down) {
    XTestFakeButtonEvent(dpy_, 1, down ? True : False, CurrentTime);
    XFlush(dpy_);
    pause(30);
  }
  void click(int x, int y) {
    moveTo(x, y);
    button(true);
    button(false);
  }
  // Presses and releases one key, e.g. XK_Return.
  void key(KeySym sym) {
    KeyCode code = XKeysymToKeycode(dpy_, sym);
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    XFlush(dpy_);
    pause(30);
  }

 private:
  // Lets the window see one input event before the next, as a hand's pace does.
  static void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  ::Display* dpy_;
  int x0_ = 0;
  int y0_ = 0;
};

}  // namespace vorn::testing
