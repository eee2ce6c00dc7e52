#pragma once
// Makes sure the window can always be closed. When a close request goes to the
// page, the page must answer (prevent it, or destroy the window) within
// `answerTimeoutMs`; a page that does not answer, or whose web process has
// died, gets the window closed anyway. Main thread.

#include <functional>

#include <glib.h>

namespace vorn::shell::window {

// Long enough for a busy page to run its handlers, short enough that a hung
// page does not keep the window on screen.
inline constexpr unsigned answerTimeoutMs = 5000;

class CloseGuard {
 public:
  explicit CloseGuard(std::function<void()> destroyWindow, unsigned timeoutMs = answerTimeoutMs);
  ~CloseGuard();
  CloseGuard(const CloseGuard&) = delete;
  CloseGuard& operator=(const CloseGuard&) = delete;

  // The page was asked whether the window may close.
  void pageAsked();
  // The page prevented the close: it is alive and keeps the window.
  void pagePrevented();
  // The web process crashed or was killed.
  void webProcessGone();
  // A new document started: it has not been asked anything.
  void pageReloaded();

  bool waiting() const { return timer_ != 0; }
  bool pageGone() const { return gone_; }

 private:
  void stopTimer();
  static gboolean timedOut(gpointer self);

  std::function<void()> destroy_;
  unsigned timeoutMs_;
  guint timer_ = 0;
  bool gone_ = false;
};

}  // namespace vorn::shell::window
