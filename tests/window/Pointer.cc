/*
 * Feeds synthetic mouse and key events to the X server and reads the tray's pixels back to see
 * their effect. Positions given to the mouse methods are shifted by the offset that `origin`
 * stores, so it has to be called before aiming at a window and again after the window moves. The
 * larger gestures are built from moves and button changes, each flushed and followed by a short
 * pause. The tray methods click and then poll the screen.
 */
#include "Pointer.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cmath>

#include "Program.h"

namespace vorn::testing {
namespace {

// The area the open tray covers above the toolbar.
constexpr int trayLeft = 300, trayTop = 650, trayRight = 980, trayBottom = 725;
// Shares between 0.2 and 0.5 count as neither open nor closed, so a tray caught halfway satisfies
// neither wait.
constexpr double openTrayShare = 0.5;
constexpr double closedTrayShare = 0.2;

void pause(long ms) {
  // The nanosecond part must stay below one second, hence the split: 1500 ms becomes 1 s and
  // 500,000,000 ns.
  struct timespec ts {
    ms / 1000, (ms % 1000) * 1'000'000
  };
  nanosleep(&ts, nullptr);
}

}  // namespace

Pointer::Pointer() : dpy_(XOpenDisplay(nullptr)) {}

Pointer::~Pointer() {
  if (dpy_) XCloseDisplay(dpy_);
}

bool Pointer::ok() const {
  int event = 0, error = 0, major = 0, minor = 0;
  // The null test comes first because the extension query needs a live connection.
  return dpy_ && XTestQueryExtension(dpy_, &event, &error, &major, &minor);
}

void Pointer::origin(Window w) {
  Window child = 0;
  XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &x0_, &y0_, &child);
}

// The pauses pace the events as a hand would (about one motion per frame);
// they wait for nothing.
void Pointer::moveTo(int x, int y) {
  XTestFakeMotionEvent(dpy_, -1, x0_ + x, y0_ + y, CurrentTime);
  // Xlib buffers requests, so without the flush the event could still be waiting here during the
  // pause.
  XFlush(dpy_);
  pause(16);
}

void Pointer::button(bool down, unsigned which) {
  XTestFakeButtonEvent(dpy_, which, down ? True : False, CurrentTime);
  XFlush(dpy_);
  pause(30);
}

void Pointer::click(int x, int y) {
  moveTo(x, y);
  button(true);
  button(false);
}

void Pointer::rightClick(int x, int y) {
  moveTo(x, y);
  button(true, 3);
  button(false, 3);
}

void Pointer::drag(int fromX, int fromY, int toX, int toY, int steps) {
  moveTo(fromX, fromY);
  button(true);
  // Multiplying before dividing makes the last step land exactly on the target: 0 to 50 in 20
  // steps goes 2, 5, 7 and so on to 50. With no steps the button is released where it was pressed.
  for (int s = 1; s <= steps; ++s) moveTo(fromX + (toX - fromX) * s / steps, fromY + (toY - fromY) * s / steps);
  button(false);
}

void Pointer::keyWith(KeySym modifier, KeySym sym) { chord({modifier}, sym); }

void Pointer::key(KeySym sym) {
  KeyCode code = XKeysymToKeycode(dpy_, sym);
  XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
  XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
  XFlush(dpy_);
  pause(30);
}

void Pointer::chord(std::initializer_list<KeySym> modifiers, KeySym sym) {
  for (KeySym m : modifiers) XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, m), True, CurrentTime);
  KeyCode code = XKeysymToKeycode(dpy_, sym);
  XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
  XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
  // The modifiers are released only after the key is up, and the single flush below sends the
  // whole chord together.
  for (KeySym m : modifiers) XTestFakeKeyEvent(dpy_, XKeysymToKeycode(dpy_, m), False, CurrentTime);
  XFlush(dpy_);
  pause(30);
}

void Pointer::type(const std::string& text) {
  // The shifted characters of a US layout, each with the key that makes it.
  static const std::string shifted = "~!@#$%^&*()_+{}|:\"<>?";
  // Both strings must keep the same order and length, since a character's position in one picks
  // its key in the other: ':' is at index 16, where this string has ';'.
  static const std::string unshifted = "`1234567890-=[]\\;',./";
  for (char c : text) {
    KeySym sym = NoSymbol;
    bool shift = false;
    if (c >= 'A' && c <= 'Z') {
      sym = static_cast<KeySym>(c - 'A' + 'a');
      shift = true;
    } else if (auto at = shifted.find(c); at != std::string::npos) {
      sym = static_cast<KeySym>(static_cast<unsigned char>(unshifted[at]));
      shift = true;
    } else if (c == ' ') {
      sym = XK_space;
    } else {
      // For printable ASCII the keysym equals the character code, so no table is needed.
      sym = static_cast<KeySym>(static_cast<unsigned char>(c));
    }
    if (shift)
      chord({XK_Shift_L}, sym);
    else
      key(sym);
  }
}

double Pointer::trayDarkShare(Window w) {
  XImage* image = XGetImage(dpy_, w, trayLeft, trayTop, trayRight - trayLeft, trayBottom - trayTop, AllPlanes, ZPixmap);
  if (!image) return -1;
  long dark = 0;
  long all = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int px = 0; px < image->width; ++px) {
      unsigned long p = XGetPixel(image, px, y);
      int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // A pixel is dark when the mean of its channels is under 70: (60, 70, 75) averages 68 and
      // counts.
      dark += (r + g + b) / 3 < 70;
      ++all;
    }
  }
  XDestroyImage(image);
  return all ? static_cast<double>(dark) / all : -1;
}

bool Pointer::openTray(Window w, int x, int y, std::chrono::milliseconds perClick, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  // The limit is checked only before a click, so the last wait can run past it by up to about
  // `perClick`.
  while (std::chrono::steady_clock::now() < end) {
    click(x, y);
    if (eventually([&] { return trayDarkShare(w) > openTrayShare; }, perClick)) return true;
  }
  return false;
}

bool Pointer::chooseRiver(Window w, std::chrono::milliseconds perClick, std::chrono::milliseconds limit) {
  if (!openTray(w, watersX, watersY, perClick, limit)) return false;
  click(riverX, riverY);
  return eventually([&] { return trayDarkShare(w) < closedTrayShare; }, perClick);
}

void Pointer::paintRiver(int y, int amplitude) {
  moveTo(300, y);
  button(true);
  // The angle runs to 10 radians, about one and a half waves. With amplitude 40, step 9 is at x
  // 390 and 40 px below `y`, as sin(1.5) is nearly 1.
  for (int s = 1; s <= 60; ++s) moveTo(300 + s * 10, y + static_cast<int>(std::lround(std::sin(s / 6.0) * amplitude)));
  button(false);
}

}  // namespace vorn::testing
