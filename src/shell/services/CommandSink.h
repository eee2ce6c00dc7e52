#pragma once
// How a service hands its commands to the dispatcher: one call per command
// name (without "plugin:" + service + "|"). Main thread.

#include <functional>
#include <string_view>

#include "shell/core/Invocation.h"

namespace vorn::shell::services {

using AddCommand = std::function<void(std::string_view command, Handler handler)>;

}  // namespace vorn::shell::services
