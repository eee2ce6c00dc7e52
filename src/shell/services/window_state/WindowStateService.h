#pragma once
// The window-state service: saves the window's size, position, maximized,
// visible, decorations and fullscreen state to ".window-state.json" when the
// window closes and applies it when the window is created. Commands:
//   plugin:window-state|filename          -> ".window-state.json"
//   plugin:window-state|save_window_state {flags}        -> null
//   plugin:window-state|restore_state     {label, flags} -> null
// Main thread only.

#include <memory>

#include "shell/service/Service.h"
#include "shell/services/window_state/WindowState.h"

namespace vorn::shell {

ServiceFactory windowStateService(unsigned flags = window_state::all);

}  // namespace vorn::shell
