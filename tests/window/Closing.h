#pragma once
// Closing the real program's window when its world may hold unsaved changes.
// Test thread only.

#include <X11/Xlib.h>

#include <chrono>

#include "Pointer.h"
#include "Program.h"

namespace vorn::testing {

// Whether the save prompt ("Save this world first?") shows in a 1280 by 800 window:
// the left padding of its centred box is panel-dark.
bool savePromptShown(Display& x, Window w);

// Sends the window manager's close request; when the program asks to save first,
// answers "Don't Save" with the keyboard (Tab from the focused Save, then Return).
// True when the prompt was answered.
bool closeDiscarding(Display& x, Window w, Pointer& pointer, Program& vorn, std::chrono::milliseconds limit);

}  // namespace vorn::testing
