#pragma once
// Factories of the stock services, for the shell's builder. The file scope
// (shared by the dialogs and the file commands) and the resource table (shared
// by the updater and the resources service) are made once per run.
// Main thread.

#include <vector>

#include "shell/service/Service.h"

namespace vorn::shell::services {

// The shell's own services, registered before any other, in start order:
// application, events, windows, web views, paths, resources, menus, images,
// tray. A null entry is a service not built yet.
std::vector<ServiceFactory> builtinServices();

// Built-in services of the shell.
ServiceFactory windowAndEventService();
ServiceFactory pathService();
ServiceFactory resourcesService();

// Services the program adds.
ServiceFactory openerService();
ServiceFactory dialogService();
ServiceFactory fsService();
ServiceFactory updaterService();
ServiceFactory processService();

}  // namespace vorn::shell::services
