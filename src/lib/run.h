#pragma once
// The program's start-up: builds the shell with its services, state, setup
// step and command handler, builds the configuration on its own thread, and
// runs the event loop until the window closes. Returns only after the window
// closed; every failure prints its message and aborts. Main thread.

#include <functional>

#include "config/Context.h"
#include "shell/core/Result.h"

namespace vorn_lib {

void run();

// Runs `make` on a new thread with an 8 MiB stack and waits for it. A thread
// that cannot start, or a failure inside `make`, prints its message and aborts.
vorn::config::Context buildOnConfigThread(const std::function<vorn::config::Context()>& make);


}  // namespace vorn_lib
