#pragma once
// The window and event commands, and the guard that lets the window always
// close. Main thread.
//
//   window: is_fullscreen -> bool; set_fullscreen {value}; maximize; minimize;
//           close (asks, as the title bar does); destroy (closes at once).
//           Each takes an optional {label}, which must be "main".
//   event:  listen {event, handler: channel} -> listener id;
//           unlisten {event, eventId}; emit {event, payload?}.
// The page answers a close request by destroying the window, or by emitting
// "vorn://close-prevented"; without an answer within a few seconds, or when
// its web process is gone, the window closes anyway.

#include <memory>

#include <gtk/gtk.h>

#include "shell/service/HostContext.h"
#include "shell/service/Service.h"
#include "shell/services/window/CloseGuard.h"

namespace vorn::shell::window {

inline constexpr std::string_view closePrevented = "vorn://close-prevented";

class WindowService final : public Service {
 public:
  explicit WindowService(HostContext& host);
  ~WindowService() override;

  std::string_view name() const override { return "window"; }
  void install(Dispatcher& dispatcher) override;
  void windowCreated() override;
  void closeRequested() override;

 private:
  static gboolean onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self);

  HostContext& host_;
  CloseGuard guard_;
  bool fullscreen_ = false;
};

}  // namespace vorn::shell::window
