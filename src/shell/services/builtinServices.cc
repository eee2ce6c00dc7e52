#include "shell/host/ShellBuilder.h"
#include "shell/services/stockServices.h"

namespace vorn::shell {

// The built-in services, in start order. A null entry is a service not built yet.
std::vector<ServiceFactory> builtinServices() {
  return {
      nullptr,  // app
      nullptr,                            // event: served with the window below
      services::windowAndEventService(),  // window, event
      nullptr,                            // webview
      services::pathService(),            // path
      services::resourcesService(),       // resources
      nullptr,  // menu
      nullptr,  // image
      nullptr,  // tray
  };
}

}  // namespace vorn::shell
