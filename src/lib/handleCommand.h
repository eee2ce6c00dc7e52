#pragma once
// The program's own commands (the sign-in token, the store-update channel and
// the web inspector). Registered once as the dispatcher's
// program handler. Main thread; the token commands answer from the token
// worker and the two store-update queries from a thread of their own.

#include <functional>
#include <memory>

#include "lib/TokenStore.h"
#include "shell/core/Invocation.h"
#include "shell/services/SerialWorker.h"
#include "store_updates/StoreUpdates.h"

namespace vorn_lib {

inline constexpr std::string_view notAWindow = "current webview is not a WebviewWindow";

struct CommandContext {
  std::shared_ptr<TokenStore> tokens;
  std::shared_ptr<const store_updates::StoreUpdates> storeUpdates;
  // Opens the web inspector of the calling window.
  std::function<Status(const vorn::shell::Caller&)> openInspector;
  // Runs the token commands' store calls one after another, off the main loop:
  // the Secret Service may take seconds to start or to answer.
  std::shared_ptr<vorn::shell::services::SerialWorker> tokenWorker =
      std::make_shared<vorn::shell::services::SerialWorker>();
};

// False when the name is not one of the program's commands (the shell then
// answers its not-found error); otherwise the call is answered.
bool handleCommand(const vorn::shell::Invocation& call, vorn::shell::Responder& responder,
                   const CommandContext& context);

}  // namespace vorn_lib
