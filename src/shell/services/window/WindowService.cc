/*
 * Connects page commands and GTK and WebKit signals to the one window and its close guard.
 * closeRequested starts the guard's wait, and an emitted close-prevented event ends it; a
 * terminated web process closes a window that is waiting, and a newly committed document clears
 * the guard's record of that loss. The fullscreen flag is written both by the command and by the
 * window-state signal. windowCreated needs the host's window and web view to exist already.
 */
#include "shell/services/window/WindowService.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/core/Args.h"
#include "shell/service/ShellEvents.h"

namespace vorn::shell::window {
namespace {

// The one window; a label other than its own names no window.
Status checkLabel(const Invocation& call) {
  // A call without a label passes and means the one window.
  auto label = args::optionalString(call, "label");
  if (!label.ok()) return Error{label.error()};
  if (label.value() && *label.value() != "main") return Error{"window not found: " + *label.value()};
  return okStatus();
}

}  // namespace

// The guard's callback holds a reference to the host, which must therefore outlive this service.
WindowService::WindowService(HostContext& host) : host_(host), guard_([&host] { host.destroyWindow(); }) {}

WindowService::~WindowService() {
  // The handlers carry `this` as their data, so a window or view that outlives the service must
  // not keep them. Either may already be gone, hence the null checks.
  if (GtkWindow* w = host_.window()) g_signal_handlers_disconnect_by_data(w, this);
  if (WebKitWebView* v = host_.webView()) g_signal_handlers_disconnect_by_data(v, this);
}

void WindowService::install(Dispatcher& dispatcher) {
  // A command on the window: checks the label and that the window is open.
  auto onWindow = [this, &dispatcher](std::string_view command,
                                      std::function<Result<Json>(const Invocation&, GtkWindow*)> fn) {
    dispatcher.addServiceCommand("window", command, [this, fn = std::move(fn)](const Invocation& call, Responder r) {
      if (auto ok = checkLabel(call); !ok) return r.reject(ok.error());
      // Looked up on each call, not captured at install, because the window can close in between.
      GtkWindow* w = host_.window();
      if (!w) return r.reject("the window is closed");
      r.answer(fn(call, w));
    });
  };

  // Answers from the flag, so a query right after set_fullscreen already sees the requested value.
  onWindow("is_fullscreen", [this](const Invocation&, GtkWindow*) -> Result<Json> { return Json(fullscreen_); });
  onWindow("set_fullscreen", [this](const Invocation& call, GtkWindow* w) -> Result<Json> {
    auto value = args::boolean(call, "value");
    if (!value.ok()) return Error{value.error()};
    // Known at once, before the window manager confirms it.
    fullscreen_ = value.value();
    if (value.value()) {
      gtk_window_fullscreen(w);
    } else {
      gtk_window_unfullscreen(w);
    }
    return Json(nullptr);
  });
  onWindow("maximize", [](const Invocation&, GtkWindow* w) -> Result<Json> {
    gtk_window_maximize(w);
    return Json(nullptr);
  });
  onWindow("minimize", [](const Invocation&, GtkWindow* w) -> Result<Json> {
    gtk_window_iconify(w);
    return Json(nullptr);
  });
  onWindow("close", [this](const Invocation&, GtkWindow*) -> Result<Json> {
    // Posted, as in destroy, so that this handler returns its answer before the close starts.
    host_.postToMain([this] { host_.requestClose(); });
    return Json(nullptr);
  });
  onWindow("destroy", [this](const Invocation&, GtkWindow*) -> Result<Json> {
    // After the answer, so the page hears it before the view goes.
    host_.postToMain([this] { host_.destroyWindow(); });
    return Json(nullptr);
  });

  dispatcher.addServiceCommand("event", "listen", [this](const Invocation& call, Responder r) {
    auto event = args::string(call, "event");
    if (!event.ok()) return r.reject(event.error());
    auto channel = args::channel(call, "handler");
    if (!channel.ok()) return r.reject(channel.error());
    // The id returned here is what unlisten takes as eventId.
    r.resolve(host_.events().listen(event.value(), channel.value()));
  });
  dispatcher.addServiceCommand("event", "unlisten", [this](const Invocation& call, Responder r) {
    auto event = args::string(call, "event");
    if (!event.ok()) return r.reject(event.error());
    auto id = args::integer(call, "eventId");
    if (!id.ok()) return r.reject(id.error());
    host_.events().unlisten(event.value(), id.value());
    r.resolve(nullptr);
  });
  dispatcher.addServiceCommand("event", "emit", [this](const Invocation& call, Responder r) {
    auto event = args::string(call, "event");
    if (!event.ok()) return r.reject(event.error());
    // This event doubles as the page's answer to a close request, so the timer stops before
    // listeners run. It is then emitted like any other event.
    if (event.value() == closePrevented) guard_.pagePrevented();
    auto payload = call.args.find("payload");
    // Listeners get null when the page sent no payload.
    host_.events().emit(event.value(), payload == call.args.end() ? Json(nullptr) : *payload);
    r.resolve(nullptr);
  });
}

void WindowService::windowCreated() {
  g_signal_connect(host_.window(), "window-state-event", G_CALLBACK(&WindowService::onWindowState), this);
  // The unary plus turns the lambda into a plain function pointer, which G_CALLBACK needs; the
  // service travels as user data.
  g_signal_connect(host_.webView(), "web-process-terminated",
                   G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
                     static_cast<WindowService*>(self)->guard_.webProcessGone();
                   }),
                   this);
  g_signal_connect(host_.webView(), "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent e, gpointer self) {
                     // Earlier load stages still belong to the old document, so the guard is reset
                     // only once the new one is committed.
                     if (e == WEBKIT_LOAD_COMMITTED) static_cast<WindowService*>(self)->guard_.pageReloaded();
                   }),
                   this);
}

void WindowService::closeRequested() { guard_.pageAsked(); }

gboolean WindowService::onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  // Only a change of the fullscreen bit counts: a maximize event arriving before the window
  // manager confirms set_fullscreen leaves the requested value alone.
  if (event->changed_mask & GDK_WINDOW_STATE_FULLSCREEN) {
    static_cast<WindowService*>(self)->fullscreen_ = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  }
  // FALSE lets the signal's other handlers run too.
  return FALSE;
}

}  // namespace vorn::shell::window
