#pragma once
// The real program's 1280 by 800 window as its interface tests reach it: dark regions
// (menus, panels and dialogs are drawn in the panel colour), the menu bar, View > Panels,
// the Edit panel's controls, and the settings the page keeps in its web
// view's local storage. Test thread only.

#include <X11/Xlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Pointer.h"
#include "Program.h"

namespace vorn::testing {

// A window rectangle from (left, top) to (right, bottom), exclusive.
struct Rect {
  int left, top, right, bottom;
};

// The share of a rectangle, sampled every 4 px, in the menus' and panels' dark colour.
double darkShare(Display& x, Window w, Rect r);
// Waits up to `drawLimit` for a rectangle to turn mostly dark, or to lose its dark.
bool darkens(Display& x, Window w, Rect r);
bool clears(Display& x, Window w, Rect r);

// The menu bar's top-level buttons, centred at y `barY`.
inline constexpr int barY = 14;
inline constexpr int fileX = 25, editX = 69, viewX = 117, helpX = 277;
// Under File only (its menu is 208 px wide from x 6), under Edit only, under View only.
inline constexpr Rect fileOnly{12, 50, 48, 200};
inline constexpr Rect editOnly{222, 50, 256, 150};
inline constexpr Rect viewOnly{270, 50, 300, 110};
inline constexpr Rect helpOnly{420, 50, 460, 150};

// Clicks a top-level button until its menu shows over `under`; the focus is then on the button.
bool openMenu(Display& x, Window w, Pointer& pointer, int buttonX, Rect under);

// View > Panels by keyboard after a click on View: 0 toggles Edit, 1 Properties, 2 Library.
bool togglePanel(Display& x, Window w, Pointer& pointer, int which);

// Inside the Edit panel at its first place (12, 40): where its body shows, and the centres of
// its tool row's buttons.
inline constexpr Rect editPanelBody{30, 62, 200, 110};
inline constexpr int toolRowY = 99;
inline constexpr int pauseX = 107, moveX = 132, centreX = 157, eraserX = 182;
// Whether the Edit panel's tool at `toolX` shows as pressed (its left padding in the pressed colour).
bool toolPressed(Display& x, Window w, int toolX);

// The value the page stored under `key` in its local storage under `home`, or none.
std::optional<std::string> storedSetting(const std::filesystem::path& home, const std::string& key);

}  // namespace vorn::testing
