#pragma once
// "plugin:process|restart": replaces the running process with the installed
// executable (the one an update has just been written over). Main thread.

#include <functional>
#include <string>

#include "shell/services/CommandSink.h"

namespace vorn::shell::process {

inline constexpr std::string_view serviceName = "process";

struct RestartHooks {
  std::string executablePath;                                  // as found at start, before any update replaced it
  std::function<void()> beforeExec;                            // closes the window so its state is saved
  std::function<int(const std::string& path)> exec = nullptr;  // default: execv; returns only on failure
};

void registerCommands(RestartHooks hooks, const services::AddCommand& add);

// The target of /proc/self/exe. Any thread.
Result<std::string> runningExecutable();

}  // namespace vorn::shell::process
