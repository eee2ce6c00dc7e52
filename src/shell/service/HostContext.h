#pragma once
// What the shell hands its services and the program's command handler. One
// host per run; it outlives every service. Each method says which thread may
// call it.

#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>

#include "config/Context.h"
#include "shell/core/Invocation.h"
#include "shell/service/EventBus.h"

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace vorn::shell {

class HostContext {
 public:
  virtual ~HostContext() = default;

  // Any thread. The configuration the shell runs with.
  virtual const config::Context& config() const = 0;

  // Any thread. The program's per-user data folder ($XDG_DATA_HOME/<identifier>,
  // created at start): window state and web data live here.
  virtual const std::filesystem::path& dataDir() const = 0;

  // Any thread. Runs `task` on the main loop, after the current callback.
  virtual void postToMain(std::function<void()> task) = 0;

  // Any thread (posts itself to the main loop). Sends a message on a channel
  // the page made; a channel of an unloaded page is silently dropped.
  virtual ChannelSender channelSender() = 0;

  // Main thread. The events the shell and its services emit to the page.
  virtual EventBus& events() = 0;

  // Main thread. Null until the window exists, and again after it is destroyed.
  virtual GtkWindow* window() const = 0;
  virtual WebKitWebView* webView() const = 0;

  // Main thread. Asks to close, as the title bar's close button does: with a
  // page listener for events::closeRequested the page decides, else the
  // window closes.
  virtual void requestClose() = 0;

  // Main thread. Closes at once: services get windowClosing (the window state
  // is saved), the window is destroyed and the event loop ends.
  virtual void destroyWindow() = 0;

  // Main thread. A state value registered with the builder, or null.
  template <typename T>
  T* state() const {
    return static_cast<T*>(stateOf(std::type_index(typeid(T))));
  }

 protected:
  virtual void* stateOf(std::type_index type) const = 0;
};

}  // namespace vorn::shell
