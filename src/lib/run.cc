/*
 * Assembles the shell, builds the configuration on a helper thread and runs the application,
 * ending through die() when one of the last two fails. The builder gets its services, shared
 * state, setup hook, command handler and assets before the configuration is made, and builder.run
 * then takes that configuration over. One StoreUpdates object is shared by the builder and the
 * commands, and the command handler holds the CommandContext by shared_ptr.
 */
#include "lib/run.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include <webkit2/webkit2.h>

#include "lib/handleCommand.h"
#include "shell/host/ShellBuilder.h"
#include "shell/services/stockServices.h"
#include "shell/services/window_state/WindowStateService.h"
#include "store_updates/StoreUpdates.h"

namespace vorn_lib {
namespace {

using vorn::shell::ServiceFactory;

constexpr size_t configStackBytes = 8 * 1024 * 1024;

[[noreturn]] void die(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

using vorn::shell::services::dialogService;
using vorn::shell::services::fsService;
using vorn::shell::services::openerService;
using vorn::shell::services::processService;
using vorn::shell::services::updaterService;

// Adds the updater first and the process service second; a failure of the first skips the second
// and is returned.
vorn::shell::Status setupHook(vorn::shell::SetupContext& setup) {
  if (auto added = setup.addService(updaterService()); !added) return added;
  if (auto added = setup.addService(processService()); !added) return added;
  return vorn::shell::okStatus();
}

// Lives on the stack of buildOnConfigThread. The new thread fills either `context` or `failure`,
// and the caller reads them only after the join, so no lock is needed.
struct ConfigJob {
  const std::function<vorn::config::Context()>* make;
  std::optional<vorn::config::Context> context;
  std::string failure;
};

void* configThread(void* p) {
  auto* job = static_cast<ConfigJob*>(p);
  // Linux allows 15 characters plus the NUL; this name has 14.
  pthread_setname_np(pthread_self(), "create-context");
  // An exception that escaped here would end the program before its text could be handed back.
  try {
    job->context = (*job->make)();
  } catch (const std::exception& e) {
    job->failure = e.what();
  } catch (...) {
    job->failure = "unknown error";
  }
  return nullptr;
}

}  // namespace

vorn::config::Context buildOnConfigThread(const std::function<vorn::config::Context()>& make) {
  ConfigJob job{&make, std::nullopt, {}};
  pthread_attr_t attr;
  pthread_t thread;
  bool started = pthread_attr_init(&attr) == 0;
  started = started && pthread_attr_setstacksize(&attr, configStackBytes) == 0;
  started = started && pthread_create(&thread, &attr, configThread, &job) == 0;
  pthread_attr_destroy(&attr);
  if (!started) die("unable to create thread with 8MiB stack");
  pthread_join(thread, nullptr);
  // An empty context here means that `make` threw, and `failure` holds what it said.
  if (!job.context) die("the generated context panicked during creation: " + job.failure);
  return std::move(*job.context);
}

void run() { run(vorn::shell::embeddedAssets(), vorn::config::generateContext); }

void run(const vorn::shell::AssetTable& assets, const std::function<vorn::config::Context()>& makeContext) {
  vorn::shell::ShellBuilder builder;
  for (auto& builtin : vorn::shell::services::builtinServices()) builder.service(std::move(builtin));
  builder.service(vorn::shell::windowStateService(vorn::shell::window_state::all))
      .service(openerService())
      .service(dialogService())
      .service(fsService());
  auto storeUpdates = std::make_shared<store_updates::StoreUpdates>();
  builder.manage(storeUpdates);
  builder.setup(setupHook);

  auto commands = std::make_shared<CommandContext>();
  commands->tokens = std::make_shared<TokenStore>(makeSecretServiceStore());
  commands->storeUpdates = storeUpdates;
  builder.commandHandler([commands](const vorn::shell::Invocation& call, vorn::shell::Responder& responder,
                                    vorn::shell::HostContext& host) {
    // The host is first seen when a command arrives, so the opener is made on the first call and
    // kept. It captures the host by reference, so that host must outlive every use of the opener.
    if (!commands->openInspector) {
      commands->openInspector = [&host](const vorn::shell::Caller&) -> vorn::shell::Status {
        if (!host.webView()) return vorn::shell::Error{"the window is not open"};
        webkit_web_inspector_show(webkit_web_view_get_inspector(host.webView()));
        return vorn::shell::okStatus();
      };
    }
    return handleCommand(call, responder, *commands);
  });
  builder.assets(assets);

  auto context = buildOnConfigThread(makeContext);
  auto status = builder.run(std::move(context));
  if (!status) die("error while running application: " + status.error());
}

}  // namespace vorn_lib
