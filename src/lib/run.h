#pragma once
// The program's start-up: builds the shell with its services, state, setup
// step and command handler, builds the configuration on its own thread, and
// runs the event loop until the window closes. Returns only after the window
// closed; every failure prints its message and aborts. Main thread.

#include <functional>

#include "config/Context.h"
#include "shell/assets/AssetTable.h"
#include "shell/core/Result.h"

namespace vorn_lib {

void run();

// The same start-up serving `assets`, with the configuration `makeContext`
// builds (on the configuration thread).
void run(const vorn::shell::AssetTable& assets, const std::function<vorn::config::Context()>& makeContext);

// Runs `make` on a new thread with an 8 MiB stack and waits for it. A thread
// that cannot start, or a failure inside `make`, prints its message and aborts.
vorn::config::Context buildOnConfigThread(const std::function<vorn::config::Context()>& make);

}  // namespace vorn_lib
