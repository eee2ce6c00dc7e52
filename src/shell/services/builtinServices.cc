#include "shell/services/stockServices.h"

namespace vorn::shell::services {

std::vector<ServiceFactory> builtinServices() {
  return {
      nullptr,                  // app
      nullptr,                  // event: served with the window below
      windowAndEventService(),  // window, event
      nullptr,                  // webview
      pathService(),            // path
      resourcesService(),       // resources
      nullptr,                  // menu
      nullptr,                  // image
      nullptr,                  // tray
  };
}

}  // namespace vorn::shell::services
