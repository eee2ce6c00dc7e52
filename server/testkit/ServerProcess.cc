/*
 * Starts a program as a child whose standard output is a pipe, and waits for its first line, where
 * the port follows the last colon.
 */
#include "ServerProcess.h"

#include <unistd.h>

namespace vorn::server::test {

ServerProcess startServerProcess(const std::string& binary, const std::filesystem::path& data) {
  return startServerProcess({binary, "--data", data.string(), "--listen", "127.0.0.1:0"});
}

ServerProcess startServerProcess(const std::vector<std::string>& argv) {
  if (argv.empty()) return {};
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execvp(args[0], args.data());
    // Reached only when execvp fails; _exit leaves the parent's buffered output and exit handlers
    // alone.
    _exit(127);
  }
  // If the parent kept this end open, read() would never see the end of the pipe when the child
  // dies before printing a line.
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  auto colon = line.rfind(':');
  if (colon == std::string::npos) return {pid, 0};
  return {pid, static_cast<unsigned short>(std::stoi(line.substr(colon + 1)))};
}

}  // namespace vorn::server::test
