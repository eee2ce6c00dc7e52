/*
 * Decides which addresses may be handed to the system's opener and checks that no others get
 * there. The refusal function is tested on its own with lists of patterns, and the command is
 * tested through a harness with a launcher that only records. Comparing the recorded list with the
 * expected one proves both that an allowed address arrived and that a refused one did not.
 */
#include "shell/services/opener/OpenerService.h"

#include <vector>

#include <gtest/gtest.h>

#include "config/Context.h"
#include "tests/shell/services/CommandHarness.h"

namespace vorn::shell::opener {
namespace {

// Launches nothing and reports success, so the list holds exactly the addresses that passed the
// check.
class RecordingLauncher final : public UriLauncher {
 public:
  Status launch(const std::string& url) override {
    launched.push_back(url);
    return okStatus();
  }
  std::vector<std::string> launched;
};

// The patterns of the generated configuration, shared by the tests that follow.
const std::vector<std::string> shipped = config::generateContext().openerUrls;

TEST(Opener, OpensOnlyWebMailAndPhoneAddresses) {
  struct Case {
    std::string url;
    bool allowed;
  };
  // The scheme is compared without regard to case, but a known scheme is not enough: an empty
  // host, an empty mail address, a space, a line break or a NUL is refused as well. The last
  // string has an explicit length, 20 characters of address plus the NUL and "x", because a plain
  // literal would end before the NUL.
  const Case cases[] = {
      {"https://vorn.example/vorn/user-manual", true},
      {"http://127.0.0.1:8080/sign-in?id=1", true},
      {"HTTPS://VORN.EXAMPLE/", true},
      {"mailto:hello@vorn.example", true},
      {"tel:+441234567890", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"vorn://localhost/index.html", false},
      {"ftp://example.com/", false},
      {"data:text/html,<b>x</b>", false},
      {"/usr/bin/xterm", false},
      {"https:///no-host", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--arg", false},
      {"https://example.com/;$(reboot)", true},  // handed over as one address, never through a shell
      {"mailto:", false},
      {"", false},
      {std::string("https://example.com/\0x", 22), false},
  };
  // The function answers the reason for a refusal, so an empty text means allowed.
  for (const auto& c : cases) EXPECT_EQ(refusal(c.url, shipped).empty(), c.allowed) << c.url;
}

TEST(Opener, OpensWhatTheConfiguredPatternsAllowAndNothingElse) {
  const std::vector<std::string> secureWebOnly = {"https://*"};
  EXPECT_TRUE(refusal("https://vorn.example/", secureWebOnly).empty());
  EXPECT_TRUE(refusal("HTTPS://vorn.example/", secureWebOnly).empty());
  EXPECT_FALSE(refusal("http://vorn.example/", secureWebOnly).empty());
  EXPECT_FALSE(refusal("mailto:hello@vorn.example", secureWebOnly).empty());

  // The star here runs across slashes, so it covers vorn/user-manual. The slash before it closes
  // the host name, which keeps out a longer host that merely begins the same way.
  const std::vector<std::string> oneSite = {"https://vorn.example/*"};
  EXPECT_TRUE(refusal("https://vorn.example/vorn/user-manual", oneSite).empty());
  EXPECT_FALSE(refusal("https://vorn.example.evil/", oneSite).empty());
  // With no patterns at all, nothing is allowed.
  EXPECT_FALSE(refusal("https://vorn.example/", {}).empty());

  auto launcher = std::make_shared<RecordingLauncher>();
  OpenerService service(launcher, secureWebOnly);
  testing::CommandHarness harness;
  service.registerCommands(harness.sink());
  EXPECT_FALSE(harness.invoke("open_url", {{"url", "http://vorn.example/"}}).ok());
  EXPECT_TRUE(harness.invoke("open_url", {{"url", "https://vorn.example/"}}).ok());
  EXPECT_EQ(launcher->launched, std::vector<std::string>{"https://vorn.example/"});
}

TEST(Opener, OpenUrlHandsAllowedAddressesToTheLauncherOnly) {
  auto launcher = std::make_shared<RecordingLauncher>();
  OpenerService service(launcher, shipped);
  testing::CommandHarness harness;
  service.registerCommands(harness.sink());

  EXPECT_TRUE(harness.invoke("open_url", {{"url", "https://vorn.example/"}}).ok());
  auto refused = harness.invoke("open_url", {{"url", "file:///etc/passwd"}});
  ASSERT_FALSE(refused.ok());
  // The error names the refused scheme, so the caller can tell why nothing opened.
  EXPECT_NE(refused.error().find("file"), std::string::npos);
  EXPECT_FALSE(harness.invoke("open_url", Json::object()).ok());
  EXPECT_EQ(launcher->launched, std::vector<std::string>{"https://vorn.example/"});
}

}  // namespace
}  // namespace vorn::shell::opener
