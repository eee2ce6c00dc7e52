#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "Secrets.h"
#include "ServerProcess.h"
#include "SignInPage.h"
#include "TestServer.h"

namespace vorn::server::test {
namespace {

// A small file system of its own for the data folder, so that it can be filled.
class SmallDisk {
 public:
  SmallDisk() : path_(std::filesystem::temp_directory_path() / ("vorn-full-" + randomId(6))) {
    std::filesystem::create_directories(path_);
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=4m") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  bool mounted() const { return mounted_; }
  const std::filesystem::path& path() const { return path_; }
  // Writes a filler file until nothing more fits.
  void fill() {
    FILE* f = std::fopen((path_ / "filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
  }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
};

struct Started {
  std::string id, code;
};

Started startSignIn(unsigned short port) {
  auto r = httpJson(port, "POST", "/vorn/accounts/sign-in/start", Json{{"client", "vorn"}});
  std::string url = r.json().value("url", "");
  return {r.json().value("id", ""), formField(url.substr(url.find('?') + 1), "code")};
}

HttpResult approve(unsigned short port, const Started& s, const std::string& user) {
  return http(port, "POST", "/vorn/accounts/sign-in/answer",
              "code=" + s.code + "&user=" + user + "&password=" + formEncode(defaultPassword) + "&answer=approve",
              {{"Content-Type", "application/x-www-form-urlencoded"}});
}

TEST(FullDisk, EveryRouteThatCannotKeepWhatItWasGivenAnswersAnError) {
  initSecrets();
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << "making a small file system needs root";
  ServerProcess p = startServerProcess(VORN_SERVER_BIN, disk.path() / "data");
  ASSERT_GT(p.port, 0);
  std::string mira = signIn(p.port, "mira");
  std::string ana = signIn(p.port, "ana");
  ASSERT_FALSE(mira.empty());
  disk.fill();

  // A new user ID and a known one: the page says it failed, and the program's poll is told so
  // instead of waiting for ever.
  for (std::string user : {"newcomer", "mira"}) {
    auto started = startSignIn(p.port);
    auto page = approve(p.port, started, user);
    EXPECT_EQ(page.status, 500) << user;
    EXPECT_NE(page.body.find("could not"), std::string::npos) << user;
    auto poll = httpJson(p.port, "POST", "/vorn/accounts/sign-in/poll", Json{{"id", started.id}});
    EXPECT_EQ(poll.status, 500) << user;
    EXPECT_NE(poll.json().value("error", "").find("could not keep your sign-in"), std::string::npos) << poll.body;
  }

  std::string world = R"({"version":9,"strokes":[{"id":1}]})";
  auto gift = httpJson(p.port, "POST", "/vorn/gifts",
                       Json{{"to", "ana"}, {"message", "m"}, {"world", world}, {"name", "Harbour"}}, mira);
  EXPECT_EQ(gift.status, 500);
  auto report =
      httpJson(p.port, "POST", "/vorn/report-issue", Json{{"kind", "bug"}, {"title", "t"}, {"description", "d"}});
  EXPECT_EQ(report.status, 500);

  // Room again: the same sign-in that failed works when tried anew, and nothing was lost.
  std::filesystem::remove(disk.path() / "filler");
  EXPECT_FALSE(signIn(p.port, "newcomer").empty());
  EXPECT_EQ(httpJson(p.port, "GET", "/vorn/gifts", nullptr, ana).status, 200);
  ::kill(p.pid, SIGKILL);
  ::waitpid(p.pid, nullptr, 0);
}

}  // namespace
}  // namespace vorn::server::test
