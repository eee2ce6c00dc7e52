#pragma once
// vorn-server as a child process on a free loopback port, for the tests that kill it and
// for the load bench. The caller's thread.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vorn::server::test {

struct ServerProcess {
  pid_t pid = -1;
  unsigned short port = 0;  // 0 when it did not start
};

// Starts the binary on `data` on a free loopback port and reads the port from its first line.
ServerProcess startServerProcess(const std::string& binary, const std::filesystem::path& data);
// The same for any program that prints its address the same way.
ServerProcess startServerProcess(const std::vector<std::string>& argv);

}  // namespace vorn::server::test
