#pragma once
// Factories of the stock services, for the shell's builder. The file scope
// (shared by the dialogs and the file commands) and the resource table (shared
// by the updater and the resources service) are made once per run.
// Main thread.

#include "shell/host/Service.h"

namespace vorn::shell::services {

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
