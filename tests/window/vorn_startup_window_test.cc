// The real program's start-up under Xvfb with the updater key of its configuration:
// a well-formed key starts the window; a malformed one ends start-up with the setup
// failure before any update check.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Program.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test puts an updater key into the environment, starts the program and judges it by its
// printed lines and its exit. The good key comes from a file and is base64-encoded here; the bad
// ones are built from the same helpers. The environment has to be set before each Program is
// constructed, since a process takes it at launch.
std::string base64(const std::string& bytes) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended over the other
    // bits.
    uint32_t n = uint8_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= uint8_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= uint8_t(bytes[i + 2]);
    out += digits[(n >> 18) & 63];
    out += digits[(n >> 12) & 63];
    // A short last group is padded: "Ma" gives n = 0x4D6100, digits 19, 22 and 4, then '=', so
    // "TWE=".
    out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? digits[n & 63] : '=';
  }
  return out;
}

std::string goodKey() {
  std::ifstream in(VORN_UPDATER_GOOD_KEY, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return base64(text.str());
}

class VornStartupWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ok()) << "no X display (run under xvfb-run)";
    home = freshHome("startup");
    // Nothing listens there: the automatic update check fails quietly.
    setenv("VORN_TEST_UPDATER_SERVER", "http://127.0.0.1:9", 1);
  }

  Display x;
  fs::path home;
};

TEST_F(VornStartupWindow, AWellFormedUpdaterKeyStartsTheWindow) {
  setenv("VORN_TEST_UPDATER_PUBKEY", goodKey().c_str(), 1);
  Program vorn(VORN_UPDATE_PROGRAM, home);
  ASSERT_TRUE(vorn.waitForLine(frameLine, startLimit)) << vorn.output();
  EXPECT_TRUE(x.windowOf(vorn.pid(), 30s)) << "no window";
  EXPECT_EQ(vorn.output().find("Failed to setup app"), std::string::npos) << vorn.output();
  // An empty result from a zero wait means the process is still running.
  EXPECT_FALSE(vorn.wait(0ms).has_value()) << "the program ended\n" << vorn.output();
}

TEST_F(VornStartupWindow, AMalformedUpdaterKeyEndsStartUpWithTheSetupFailure) {
  struct Case {
    const char* what;
    std::string key;
  };
  // Each key fails at a different depth. The first has characters outside the base64 alphabet. The
  // last is cut at 100, a multiple of four, so it remains whole base64 groups and fails only as a
  // key.
  const Case cases[] = {
      {"not base64", "not a key!"},
      {"not a minisign key", base64("untrusted comment: x\nRWQ=\n")},
      {"a key cut short", goodKey().substr(0, 100)},
  };
  for (const auto& c : cases) {
    setenv("VORN_TEST_UPDATER_PUBKEY", c.key.c_str(), 1);
    Program vorn(VORN_UPDATE_PROGRAM, home);
    auto status = vorn.wait(startLimit);
    ASSERT_TRUE(status.has_value()) << c.what << ": the program kept running\n" << vorn.output();
    // An abort is reported the way a shell does it, as 128 plus the signal number: 134 on Linux.
    EXPECT_EQ(*status, 128 + SIGABRT) << c.what << "\n" << vorn.output();
    EXPECT_NE(vorn.output().find("Failed to setup app: the updater public key"), std::string::npos) << c.what << "\n"
                                                                                                    << vorn.output();
    EXPECT_EQ(vorn.output().find(frameLine), std::string::npos) << c.what << ": a frame was drawn";
  }
}

}  // namespace
}  // namespace vorn::testing
