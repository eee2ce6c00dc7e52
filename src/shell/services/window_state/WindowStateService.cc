/*
 * Carries the window's geometry and state from one run to the next: windowCreated restores them,
 * two GTK signals follow changes, and windowClosing saves. The centre is `normal_`, the last size
 * and position seen while neither maximized nor fullscreen, which save writes in place of the live
 * ones. `replaced_` lets a wrongly recorded fullscreen size be undone. `window_` is set only
 * between windowCreated and windowClosing, and save refuses to run outside that span.
 */
#include "shell/services/window_state/WindowStateService.h"

#include <gtk/gtk.h>

#include <deque>

#include "shell/core/Args.h"
#include "shell/service/HostContext.h"

namespace vorn::shell {
namespace {

namespace ws = window_state;

// Replaced sizes and positions remembered, for a window manager that resizes a
// window for fullscreen or maximize before it says so (one or two changes).
constexpr size_t keptChanges = 8;

class WindowStateService final : public Service {
 public:
  WindowStateService(HostContext& host, unsigned flags) : host_(host), flags_(flags) {}

  std::string_view name() const override { return "window-state"; }

  void install(Dispatcher& d) override {
    d.addServiceCommand(name(), "filename", [](const Invocation&, Responder r) { r.resolve(ws::fileName); });
    d.addServiceCommand(name(), "save_window_state", [this](const Invocation& call, Responder r) {
      auto flags = args::integer(call, "flags");
      if (!flags) return r.reject(flags.error());
      // Bits that name no part are dropped, so -1 means all 63.
      auto saved = save(static_cast<unsigned>(flags.value()) & ws::all);
      saved ? r.resolve(nullptr) : r.reject(saved.error());
    });
    d.addServiceCommand(name(), "restore_state", [this](const Invocation& call, Responder r) {
      auto label = args::string(call, "label");
      if (!label) return r.reject(label.error());
      auto flags = args::integer(call, "flags");
      if (!flags) return r.reject(flags.error());
      // Another label is not an error: nothing is restored and the answer is still null.
      if (label.value() == host_.config().window.label && host_.window()) {
        restore(static_cast<unsigned>(flags.value()) & ws::all, true);
      }
      r.resolve(nullptr);
    });
  }

  void windowCreated() override {
    window_ = host_.window();
    if (!window_) return;
    // Seeded from the live window first, so that parts restore does not apply still have a value.
    normal_ = current();
    restore(flags_, false);
    configureId_ = g_signal_connect(window_, "configure-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) {
                                      static_cast<WindowStateService*>(self)->track();
                                      return FALSE;
                                    }),
                                    this);
    stateId_ = g_signal_connect(window_, "window-state-event",
                                G_CALLBACK(+[](GtkWidget*, GdkEventWindowState* e, gpointer self) {
                                  static_cast<WindowStateService*>(self)->stateChanged(e);
                                  return FALSE;
                                }),
                                this);
  }

  void windowClosing() override {
    // Must come before `window_` is cleared, because save needs the window.
    auto saved = save(flags_);
    if (!saved) g_warning("window state not saved: %s", saved.error().c_str());
    if (window_) {
      g_signal_handler_disconnect(window_, configureId_);
      g_signal_handler_disconnect(window_, stateId_);
    }
    window_ = nullptr;
  }

 private:
  std::filesystem::path path() const { return host_.dataDir() / ws::fileName; }

  // The state comes from window-state events alone; until the first one arrives, the window counts
  // as normal.
  bool isMaximized() const { return gdkState_ & GDK_WINDOW_STATE_MAXIMIZED; }
  bool isFullscreen() const { return gdkState_ & GDK_WINDOW_STATE_FULLSCREEN; }

  ws::WindowRecord current() const {
    ws::WindowRecord r;
    gtk_window_get_size(window_, &r.width, &r.height);
    gtk_window_get_position(window_, &r.x, &r.y);
    r.maximized = isMaximized();
    r.fullscreen = isFullscreen();
    r.visible = gtk_widget_get_visible(GTK_WIDGET(window_));
    r.decorated = gtk_window_get_decorated(window_);
    return r;
  }

  // The size and position to keep are those of the window in its normal state.
  void track() {
    // A maximized or fullscreen size must not overwrite the normal one, or leaving that state in
    // the next run would have no smaller size to return to.
    if (isMaximized() || isFullscreen()) return;
    auto now = current();
    if (now.width == normal_.width && now.height == normal_.height && now.x == normal_.x && now.y == normal_.y) return;
    replaced_.push_back(normal_);
    if (replaced_.size() > keptChanges) replaced_.pop_front();
    normal_.width = now.width;
    normal_.height = now.height;
    normal_.x = now.x;
    normal_.y = now.y;
  }

  // Entering fullscreen, a size taken as the normal one that is the monitor's own
  // came from the window manager's resize before it said so: the size and
  // position before it are kept.
  void stateChanged(const GdkEventWindowState* e) {
    // Stored before any early return, because track and save depend on it for every kind of state
    // change.
    gdkState_ = e->new_window_state;
    // True only when fullscreen has just been switched on. On leaving, the bit is in the changed
    // mask but not in the new state.
    if (!(e->changed_mask & e->new_window_state & GDK_WINDOW_STATE_FULLSCREEN)) return;
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_));
    GdkMonitor* monitor = gdk ? gdk_display_get_monitor_at_window(gdk_window_get_display(gdk), gdk) : nullptr;
    if (!monitor) return;
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    // Say 800x600 at 100,50 on a 1920x1080 monitor is resized, then moved to 0,0, before
    // fullscreen is announced. Two steps were queued: 800x600 at 100,50, then 1920x1080 at 100,50.
    // The loop undoes both and ends at 800x600 at 100,50. The values are copied before pop_back,
    // which ends the reference.
    while (!replaced_.empty() && normal_.width == area.width && normal_.height == area.height) {
      const auto& before = replaced_.back();
      normal_.width = before.width;
      normal_.height = before.height;
      normal_.x = before.x;
      normal_.y = before.y;
      replaced_.pop_back();
    }
  }

  Status save(unsigned flags) {
    if (!window_) return Error{"the window is not open"};
    // Picks up a move or resize whose configure event has not been handled yet.
    track();
    auto now = current();
    now.width = normal_.width;
    now.height = normal_.height;
    now.x = normal_.x;
    now.y = normal_.y;
    // Read again at each save, so the records of other labels are written back too.
    auto file = ws::readStateFile(path());
    const auto& label = host_.config().window.label;
    auto it = file.find(label);
    // Without an earlier record, `now` serves as both sides and every part is written whatever the
    // flags say; parseState would drop a record with fields missing.
    file[label] = ws::merge(it == file.end() ? now : it->second, now, flags);
    return ws::writeStateFile(path(), file);
  }

  static bool onSomeMonitor(int x, int y) {
    GdkDisplay* display = gdk_display_get_default();
    int n = display ? gdk_display_get_n_monitors(display) : 0;
    for (int i = 0; i < n; ++i) {
      GdkRectangle g;
      gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &g);
      // Right and bottom edges are exclusive: on a monitor 1920 wide at x = 0, 1919 is inside and
      // 1920 is not. With no display, nothing matches and restore skips the move.
      if (x >= g.x && y >= g.y && x < g.x + g.width && y < g.y + g.height) return true;
    }
    return false;
  }

  void restore(unsigned flags, bool shown) {
    auto file = ws::readStateFile(path());
    auto it = file.find(host_.config().window.label);
    if (it == file.end()) return;
    const auto& r = it->second;
    const auto& cfg = host_.config().window;
    if (flags & ws::decorations) gtk_window_set_decorated(window_, r.decorated);
    if (flags & ws::size) {
      // The configured minimum wins over a smaller saved size.
      int w = std::max(r.width, cfg.minWidth);
      int h = std::max(r.height, cfg.minHeight);
      // A default size only matters before a window is first shown; one already on screen has to
      // be resized.
      shown ? gtk_window_resize(window_, w, h) : gtk_window_set_default_size(window_, w, h);
      // Recorded from the request, not from a later event: if the window is maximized next, track
      // ignores its events and this stays the size to save.
      normal_.width = w;
      normal_.height = h;
    }
    // A position off every monitor would leave the window out of sight.
    if ((flags & ws::position) && onSomeMonitor(r.x, r.y)) {
      gtk_window_move(window_, r.x, r.y);
      normal_.x = r.x;
      normal_.y = r.y;
    }
    // Comes after size and position, so the normal geometry is requested before the window leaves
    // its normal state.
    if (flags & ws::maximized) r.maximized ? gtk_window_maximize(window_) : gtk_window_unmaximize(window_);
    if (flags & ws::fullscreen) r.fullscreen ? gtk_window_fullscreen(window_) : gtk_window_unfullscreen(window_);
    // A saved "hidden" is not applied at start: the only window would never show.
    if ((flags & ws::visible) && shown && r.visible) gtk_widget_show(GTK_WIDGET(window_));
  }

  HostContext& host_;
  // The parts restored at start and saved at close; the page's commands bring their own flags.
  unsigned flags_;
  GtkWindow* window_ = nullptr;
  gulong configureId_ = 0;
  gulong stateId_ = 0;
  GdkWindowState gdkState_ = GdkWindowState(0);
  // Only the size and position are kept current; the booleans stay as they were at windowCreated
  // and are not used.
  ws::WindowRecord normal_;
  std::deque<ws::WindowRecord> replaced_;  // what the last changes of `normal_` replaced, oldest first
};

}  // namespace

ServiceFactory windowStateService(unsigned flags) {
  return [flags](HostContext& host) -> Result<std::unique_ptr<Service>> {
    return std::unique_ptr<Service>(std::make_unique<WindowStateService>(host, flags));
  };
}

}  // namespace vorn::shell
