#include "ServerProcess.h"

#include <unistd.h>

namespace vorn::server::test {

ServerProcess startServerProcess(const std::string& binary, const std::filesystem::path& data) {
  int out[2];
  if (pipe(out) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execl(binary.c_str(), binary.c_str(), "--data", data.c_str(), "--listen", "127.0.0.1:0", nullptr);
    _exit(127);
  }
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
