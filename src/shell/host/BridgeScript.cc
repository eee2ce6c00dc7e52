#include "shell/host/BridgeScript.h"

#include "shell/host/BridgeProtocol.h"
#include "shell/host/ShellBuilder.h"

namespace vorn::shell {

// bridgeScript.js, embedded at build time.
extern const std::string_view bridgeScriptSource;

std::string bridgeScript(std::string_view key, std::string_view label) {
  // The values reach the script only as one JSON object (ASCII, every character
  // escaped as JSON escapes it), never pasted into the script's text.
  Json settings = {
      {"key", key},
      {"handler", bridgeHandlerName},
      {"label", label},
      {"callPath", bridge::byteCallPath},
      {"scheme", appScheme},
      {"keyHeader", bridge::byteCallKeyHeader},
      {"argsHeader", bridge::byteCallArgsHeader},
  };
  return "(" + std::string(bridgeScriptSource) + ")(" + settings.dump(-1, ' ', true, Json::error_handler_t::replace) +
         ");\n";
}

}  // namespace vorn::shell
