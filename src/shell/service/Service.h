#pragma once
// A shell service: a named group of "plugin:<name>|<command>" commands plus
// optional hooks on the window's life. Services are created by factories in a
// fixed order, installed in that order and told about the window in that order.
// Every method is called on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "shell/core/Dispatcher.h"
#include "shell/core/Result.h"

namespace vorn::shell {

class HostContext;

class Service {
 public:
  virtual ~Service() = default;

  // The service name as it appears in command names ("fs", "window-state").
  virtual std::string_view name() const = 0;

  // Registers the service's command handlers. Called once, before the window
  // exists for the services given to the builder, or during the setup step for
  // the services that step adds.
  virtual void install(Dispatcher& dispatcher) = 0;

  // The window and its web view exist and the window is not shown yet. A
  // service added by the setup step gets this right after install.
  virtual void windowCreated() {}

  // The window is about to be destroyed: its close was not prevented. The
  // window and web view handles are still valid.
  virtual void windowClosing() {}

  // The page has just been asked whether the window may close
  // (events::closeRequested); the window stays open until it answers.
  virtual void closeRequested() {}
};

// Makes a service for a host. An error ends start-up ("Failed to setup app: ...").
using ServiceFactory = std::function<Result<std::unique_ptr<Service>>(HostContext&)>;

// Registers one command (the name without "plugin:" + service + "|").
using AddCommand = std::function<void(std::string_view command, Handler handler)>;

// A service that is only commands: `registerCommands` runs once at install,
// on the main thread; an error from it fails the factory.
ServiceFactory commandService(std::string name,
                              std::function<Status(HostContext&, const AddCommand&)> registerCommands);

}  // namespace vorn::shell
