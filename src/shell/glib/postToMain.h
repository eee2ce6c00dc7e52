#pragma once
// Runs a task on the default main loop, after the current callback. An
// exception the task throws is logged and goes no further: none may cross a
// GLib callback. Any thread.

#include <functional>

namespace vorn::shell {

void postToMain(std::function<void()> task);

// Whether the caller runs on the default main loop's thread.
bool onMainThread();

}  // namespace vorn::shell
