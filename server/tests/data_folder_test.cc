#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "Secrets.h"
#include "ServerProcess.h"
#include "TestServer.h"

namespace vorn::server::test {
namespace {

struct Finished {
  int status = -1;   // the exit status, -1 when it did not exit of its own
  std::string said;  // what it wrote to standard error
};

// Runs vorn-server on `data` to its end (a second server must end at once).
Finished runToEnd(const std::filesystem::path& data) {
  // Bounded, so that a second server that wrongly starts ends the test instead of hanging it.
  std::string command = "timeout 30 " + std::string(VORN_SERVER_BIN) + " --data '" + data.string() +
                        "' --listen 127.0.0.1:0 2>&1 >/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return {};
  Finished f;
  char chunk[512];
  while (std::size_t n = std::fread(chunk, 1, sizeof chunk, out)) f.said.append(chunk, n);
  int status = pclose(out);
  if (WIFEXITED(status)) f.status = WEXITSTATUS(status);
  return f;
}

void kill9(ServerProcess& p) {
  ::kill(p.pid, SIGKILL);
  ::waitpid(p.pid, nullptr, 0);
}

TEST(DataFolder, ASecondServerOnAFolderInUseRefusesWhileTheFirstKeepsWorking) {
  initSecrets();
  auto data = std::filesystem::temp_directory_path() / ("vorn-lock-" + randomId(6));
  ServerProcess first = startServerProcess(VORN_SERVER_BIN, data);
  ASSERT_GT(first.port, 0);
  std::string token = signIn(first.port, "mira");
  ASSERT_FALSE(token.empty());

  Finished second = runToEnd(data);
  EXPECT_NE(second.status, 0);
  EXPECT_NE(second.said.find("in use by another vorn-server"), std::string::npos) << second.said;

  EXPECT_EQ(httpJson(first.port, "GET", "/vorn/gifts", nullptr, token).status, 200) << "the first still answers";
  EXPECT_FALSE(signIn(first.port, "ana").empty()) << "and still keeps new accounts";

  // Killed outright, the first lets go of the folder: the next server starts on it and has its accounts.
  kill9(first);
  ServerProcess next = startServerProcess(VORN_SERVER_BIN, data);
  ASSERT_GT(next.port, 0) << "a killed server's folder is free again";
  EXPECT_EQ(httpJson(next.port, "GET", "/vorn/gifts", nullptr, token).status, 200);
  kill9(next);
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

}  // namespace
}  // namespace vorn::server::test
