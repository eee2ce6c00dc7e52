#pragma once
// Builds and runs the application shell: services in the order added, managed
// state, a setup step, the program's command handler, and the assets it serves.
// Build and run on the main thread.

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "config/Context.h"
#include "shell/assets/AssetTable.h"
#include "shell/core/Dispatcher.h"
#include "shell/service/HostContext.h"
#include "shell/service/Service.h"

namespace vorn::shell {

// What the setup step may do while the shell starts (main thread).
class SetupContext {
 public:
  virtual ~SetupContext() = default;
  // Creates, installs and starts a service at once; an error from its factory
  // is returned.
  virtual Status addService(const ServiceFactory& factory) = 0;
  virtual HostContext& host() = 0;
};

using SetupHook = std::function<Status(SetupContext&)>;

// The program's own commands (bare names). Returns false when the name is not
// one of them; the shell then answers not-found. Main thread.
using CommandHandler = std::function<bool(const Invocation&, Responder&, HostContext&)>;

class ShellBuilder {
 public:
  // With no services: the program's entry adds them, the shell's own first.
  ShellBuilder();

  // A null factory is skipped: a service not built yet.
  ShellBuilder& service(ServiceFactory factory);

  template <typename T>
  ShellBuilder& manage(std::shared_ptr<T> value) {
    states_[std::type_index(typeid(T))] = std::move(value);
    return *this;
  }

  ShellBuilder& setup(SetupHook hook);
  ShellBuilder& commandHandler(CommandHandler handler);
  // The table served on the application scheme (default: none).
  ShellBuilder& assets(const AssetTable& table);

  // Starts GTK, initialises the services in order, creates the window once the
  // loop runs, loads the page, runs the setup step, and returns when the window
  // has closed. An error means the shell could not be built or its loop not
  // started. A failure to create the window or in the setup step prints
  // "Failed to setup app: <description>" and aborts.
  Status run(config::Context context);

 private:
  std::vector<ServiceFactory> factories_;
  std::map<std::type_index, std::shared_ptr<void>> states_;
  SetupHook setup_;
  CommandHandler handler_;
  const AssetTable* assets_;
};

// The scheme and host the embedded page is served on.
inline constexpr const char* appScheme = "vorn";
inline constexpr const char* appHost = "localhost";

// The origin of the program's own pages for a configuration.
std::string ownOrigin(const config::Context& context);

// The capability of the dispatcher, from the configuration.
Capability capabilityOf(const config::Context& context);

}  // namespace vorn::shell
