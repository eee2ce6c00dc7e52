#include "shell/host/ShellBuilder.h"

namespace vorn::shell {

// The built-in services, in start order. A null entry is a service not built yet.
std::vector<ServiceFactory> builtinServices() {
  return {
      nullptr,  // app
      nullptr,  // event
      nullptr,  // window
      nullptr,  // webview
      nullptr,  // path
      nullptr,  // resources
      nullptr,  // menu
      nullptr,  // image
      nullptr,  // tray
  };
}

}  // namespace vorn::shell
