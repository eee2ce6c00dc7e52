#pragma once
// Names of the events the shell itself emits to the page. Any thread.

#include <string_view>

namespace vorn::shell::events {

// Payload {"width": px, "height": px}: the window's new inner size in physical pixels.
inline constexpr std::string_view resized = "vorn://resize";

// Payload null. Emitted when the user (or the close command) asks to close the
// window while the page listens for it; the window then stays open and the page
// decides: it destroys the window, or does nothing to prevent the close.
// Without a listener the window closes at once.
inline constexpr std::string_view closeRequested = "vorn://close-requested";

}  // namespace vorn::shell::events
