#include "Closing.h"

#include <X11/keysym.h>

namespace vorn::testing {

namespace {
// Inside the save prompt's left padding: the 380 px box is centred, so it spans x 450-830.
constexpr int promptPaddingX = 458, promptMiddleY = 400;
}  // namespace

bool savePromptShown(Display& x, Window w) {
  Rgb c = rgbOf(x.pixel(w, promptPaddingX, promptMiddleY));
  return c.r < 45 && c.g < 45 && c.b < 45 && x.pixel(w, promptPaddingX, promptMiddleY) != 0xffffffff;
}

bool closeDiscarding(Display& x, Window w, Pointer& pointer, Program& vorn, std::chrono::milliseconds limit) {
  x.requestClose(w);
  bool exited = false;
  bool asked = eventually(
      [&] {
        exited = vorn.wait(std::chrono::milliseconds(0)).has_value();
        return exited || savePromptShown(x, w);
      },
      limit);
  if (exited || !asked) return false;
  pointer.key(XK_Tab);
  pointer.key(XK_Return);
  return true;
}

}  // namespace vorn::testing
