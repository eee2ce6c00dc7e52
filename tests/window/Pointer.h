#pragma once
// A mouse driven through the XTest extension, and the palette's tray as the
// real window shows it. Test thread only.

#include <X11/Xlib.h>

#include <chrono>
#include <initializer_list>
#include <string>

namespace vorn::testing {

class Pointer {
 public:
  Pointer();
  ~Pointer();
  Pointer(const Pointer&) = delete;
  Pointer& operator=(const Pointer&) = delete;

  // An X connection with the XTest extension.
  bool ok() const;
  // Later positions are relative to this window's top-left corner.
  void origin(Window w);
  void moveTo(int x, int y);
  // Presses or releases a mouse button: 1 the primary, 3 the secondary.
  void button(bool down, unsigned which = 1);
  void click(int x, int y);
  void rightClick(int x, int y);
  // A press, moves about one frame apart, and the release.
  void drag(int fromX, int fromY, int toX, int toY, int steps = 20);
  // Presses and releases one key, e.g. XK_Return; with a held modifier such as XK_Control_L.
  void key(KeySym sym);
  void keyWith(KeySym modifier, KeySym sym);
  // Holds the modifiers (e.g. XK_Control_L, XK_Shift_L) around one key press.
  void chord(std::initializer_list<KeySym> modifiers, KeySym sym);
  // Types text of the keys a US layout has, holding Shift where a character needs it.
  void type(const std::string& text);

  // Share of the tray area's pixels that are panel-dark (the open tray), or a
  // negative number when the window cannot be read.
  double trayDarkShare(Window w);

  // Clicks a palette category until its tray shows: one click, then up to
  // `perClick` for the tray to appear, again until `limit`. A click that lands
  // before the page takes input opens nothing, so a second one cannot close
  // a tray that the first opened.
  bool openTray(Window w, int x, int y, std::chrono::milliseconds perClick, std::chrono::milliseconds limit);
  // Opens the Waters tray as `openTray` does and picks River, which closes it.
  bool chooseRiver(Window w, std::chrono::milliseconds perClick, std::chrono::milliseconds limit);
  // A wavy drag of 600 px to the right from (300, y).
  void paintRiver(int y, int amplitude = 40);

 private:
  ::Display* dpy_;
  int x0_ = 0;
  int y0_ = 0;
};

// One click until its tray shows, on a loaded machine.
inline constexpr std::chrono::milliseconds trayLimit{20000};

// The palette in a 1280 by 800 window: it sits centred at the bottom.
inline constexpr int watersX = 385, watersY = 762;
// River in the open Waters tray.
inline constexpr int riverX = 303, riverY = 695;

}  // namespace vorn::testing
