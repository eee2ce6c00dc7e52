/*
 * Builds the factories that connect each stock service to the host, its configuration and the
 * state the services share. That state lives in function-local statics: the file scope, the
 * resource table and the path of the installed executable are each made on first use and handed
 * out again afterwards. The first use of the executable path has to come before an update is
 * installed, because restart and updater both rely on the path found then.
 */
#include "shell/services/stockServices.h"

#include <glib.h>
#include <gtk/gtk.h>

#include "shell/services/dialog/DialogService.h"
#include "shell/services/fs/FsService.h"
#include "shell/services/opener/OpenerService.h"
#include "shell/services/path/PathService.h"
#include "shell/services/process/ProcessService.h"
#include "shell/services/resources/ResourceTable.h"
#include "shell/services/updater/Minisign.h"
#include "shell/services/updater/UpdaterService.h"
#include "shell/services/window/WindowService.h"

namespace vorn::shell::services {
namespace {

std::string homeFolder() { return g_get_home_dir(); }

std::shared_ptr<fs::FileScope> sharedScope(const config::Context& config) {
  // The first caller's configuration decides the scope; the argument of later calls is ignored.
  static std::shared_ptr<fs::FileScope> scope = std::make_shared<fs::FileScope>(fs::scopeTableOf(config), homeFolder());
  return scope;
}

std::shared_ptr<resources::ResourceTable> sharedResources() {
  static auto table = std::make_shared<resources::ResourceTable>();
  return table;
}

// The installed executable as found at start, before an update replaces it.
const std::string& installedExecutable() {
  // Linux adds " (deleted)" to the target of /proc/self/exe once the file has been replaced, so a
  // lookup after an update would give a wrong path. A failed lookup is kept too, as an empty
  // string, which the restart command and the installer both refuse.
  static const std::string path = [] {
    auto found = process::runningExecutable();
    return found.ok() ? found.value() : std::string();
  }();
  return path;
}

}  // namespace

ServiceFactory windowAndEventService() {
  return [](HostContext& host) -> Result<std::unique_ptr<Service>> {
    return std::unique_ptr<Service>(std::make_unique<window::WindowService>(host));
  };
}

ServiceFactory pathService() {
  return commandService(std::string(path::serviceName), [](HostContext&, const AddCommand& add) {
    auto home = homeFolder();
    // The temporary may die right after this line, since its handlers copied the home folder.
    path::PathService(home).registerCommands(add);
    return okStatus();
  });
}

ServiceFactory resourcesService() {
  return commandService(std::string(resources::serviceName), [](HostContext&, const AddCommand& add) {
    resources::registerCommands(sharedResources(), add);
    return okStatus();
  });
}

ServiceFactory openerService() {
  return commandService(std::string(opener::serviceName), [](HostContext& host, const AddCommand& add) {
    opener::OpenerService(opener::makeDesktopLauncher(), host.config().openerUrls).registerCommands(add);
    return okStatus();
  });
}

ServiceFactory dialogService() {
  return commandService(std::string(dialog::serviceName), [](HostContext& host, const AddCommand& add) {
    // The window is asked for when the chooser calls the function, not now. The host is held by
    // reference and has to outlive the chooser.
    auto chooser = dialog::makeGtkFileChooser([&host] { return host.window(); });
    dialog::DialogService(std::move(chooser), sharedScope(host.config())).registerCommands(add);
    return okStatus();
  });
}

ServiceFactory fsService() {
  return commandService(std::string(fs::serviceName), [](HostContext& host, const AddCommand& add) {
    installedExecutable();  // noted before anything can replace it
    fs::FsService(sharedScope(host.config())).registerCommands(add);
    return okStatus();
  });
}

ServiceFactory updaterService() {
  return commandService(std::string(updater::serviceName), [](HostContext& host, const AddCommand& add) -> Status {
    const auto& config = host.config();
    // Must stay ahead of front() below, which needs at least one endpoint; further endpoints are
    // not used.
    if (config.updater.endpoints.empty()) return Error{"the updater has no endpoint configured"};
    // A key that does not parse is a broken build: it ends start-up rather than every update check.
    // An empty key is a build without updates.
    if (!config.updater.pubkey.empty()) {
      if (auto key = updater::checkMinisignPublicKey(config.updater.pubkey); !key) return Error{key.error()};
    }
    updater::UpdaterSettings settings{config.updater.endpoints.front(), config.updater.pubkey, config.identity.version,
                                      installedExecutable()};
    updater::UpdaterService(std::move(settings), sharedResources(), host.channelSender()).registerCommands(add);
    return okStatus();
  });
}

ServiceFactory processService() {
  return commandService(std::string(process::serviceName), [](HostContext& host, const AddCommand& add) {
    process::RestartHooks hooks;
    // The same cached text the updater installs over, so a restart runs the new program.
    hooks.executablePath = installedExecutable();
    hooks.beforeExec = [&host] { host.destroyWindow(); };
    process::registerCommands(std::move(hooks), add);
    return okStatus();
  });
}

}  // namespace vorn::shell::services
