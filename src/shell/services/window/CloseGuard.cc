/*
 * A close request arms one GLib timer; pagePrevented cancels it, while its expiry or the loss of
 * the web process destroys the window.
 */
#include "shell/services/window/CloseGuard.h"

namespace vorn::shell::window {

CloseGuard::CloseGuard(std::function<void()> destroyWindow, unsigned timeoutMs)
    : destroy_(std::move(destroyWindow)), timeoutMs_(timeoutMs) {}

CloseGuard::~CloseGuard() { stopTimer(); }

void CloseGuard::pageAsked() {
  if (gone_) {
    destroy_();
    return;
  }
  // A repeated request keeps the first deadline.
  if (timer_ == 0) timer_ = g_timeout_add(timeoutMs_, &CloseGuard::timedOut, this);
}

void CloseGuard::pagePrevented() { stopTimer(); }

void CloseGuard::webProcessGone() {
  gone_ = true;
  if (timer_ != 0) {
    stopTimer();
    destroy_();
  }
}

void CloseGuard::pageReloaded() { gone_ = false; }

void CloseGuard::stopTimer() {
  if (timer_ != 0) g_source_remove(timer_);
  timer_ = 0;
}

gboolean CloseGuard::timedOut(gpointer self) {
  auto* guard = static_cast<CloseGuard*>(self);
  // Cleared first so that stopTimer cannot remove a source that is already ending.
  guard->timer_ = 0;
  guard->destroy_();
  return G_SOURCE_REMOVE;
}

}  // namespace vorn::shell::window
