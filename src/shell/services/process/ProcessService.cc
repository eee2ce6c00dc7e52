/*
 * Finds the running executable's path and offers a restart command that replaces the process image
 * in place. The command checks the path, runs the optional hook, then execs; a reply goes out only
 * when the check or the exec fails, since a successful exec never returns.
 */
#include "shell/services/process/ProcessService.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorn::shell::process {
namespace {

int execProgram(const std::string& path) {
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  execv(path.c_str(), argv);
  return errno;
}

}  // namespace

Result<std::string> runningExecutable() {
  std::string buffer(4096, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == ENOENT) return Error{"no /proc/self/exe available. Is /proc mounted?"};
      return Error{std::string("cannot read /proc/self/exe: ") + std::strerror(errno)};
    }
    // readlink does not report truncation, so a completely filled buffer counts as cut off: 4096
    // bytes read into 4096 means another try with 8192.
    if (static_cast<size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<size_t>(n));
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

void registerCommands(RestartHooks hooks, const services::AddCommand& add) {
  if (!hooks.exec) hooks.exec = &execProgram;
  add("restart", [hooks = std::move(hooks)](const Invocation&, Responder r) {
    const std::string& path = hooks.executablePath;
    // Checked first: once the window is closed there is no way back.
    if (path.empty() || access(path.c_str(), X_OK) != 0) {
      return r.reject("cannot restart: the program " + path + " cannot be run");
    }
    if (hooks.beforeExec) hooks.beforeExec();
    int err = hooks.exec(path);
    r.reject("cannot restart " + path + ": " + std::strerror(err));
  });
}

}  // namespace vorn::shell::process
