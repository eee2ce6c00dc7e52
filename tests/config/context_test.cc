/*
 * Builds the configuration afresh in each test and compares it with literal values, so a change to
 * a granted command, a file scope or the window's settings has to be made here too. The expected
 * updater server and key come from compile-time macros instead, which ties that test to the
 * build's own settings. Command names are counted in two steps: first how often each is granted,
 * then how many distinct names each service has.
 */
#include "config/Context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace vorn::config {
namespace {

TEST(Configuration, HoldsTheIdentityAndTheOneWindow) {
  auto c = generateContext();
  EXPECT_EQ(c.identity.identifier, "com.kelditch.vorn");
  EXPECT_EQ(c.identity.productName, "Vorn");
  EXPECT_EQ(c.identity.version, "0.0.1-alpha-3");
  EXPECT_EQ(c.window.label, "main");
  EXPECT_EQ(c.window.title, "Vorn");
  EXPECT_EQ(c.window.url, "index.html");
  EXPECT_EQ(c.window.width, 1280);
  EXPECT_EQ(c.window.height, 800);
  EXPECT_EQ(c.window.minWidth, 480);
  EXPECT_EQ(c.window.minHeight, 480);
  EXPECT_TRUE(c.window.resizable && c.window.decorations && c.window.visible);
  EXPECT_FALSE(c.window.fullscreen || c.window.maximized);
  EXPECT_TRUE(c.contentSecurityPolicy.empty());
  // The extra parentheses keep the macro from splitting the braced list at its commas. The
  // comparison also fixes the order of the icons.
  EXPECT_EQ(c.bundleIcons, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                                     "icons/icon.icns", "icons/icon.ico"}));
}

TEST(Configuration, Grants121CommandsFiveOfThemTwice) {
  auto c = generateContext();
  auto names = grantedCommandNames(c);
  // Repeats are kept in this list: 121 distinct names plus 5 granted a second time make 126.
  EXPECT_EQ(names.size(), 126u);
  std::map<std::string, int> times;
  for (const auto& n : names) ++times[n];
  EXPECT_EQ(times.size(), 121u);
  std::set<std::string> twice;
  for (const auto& [n, k] : times) {
    if (k > 1) twice.insert(n);
    // Together with the set compared below, this limit of two makes the total add up: a third
    // grant of one name would otherwise go unseen in the set.
    EXPECT_LE(k, 2) << n;
  }
  EXPECT_EQ(twice, (std::set<std::string>{"plugin:window|is_fullscreen", "plugin:fs|open", "plugin:fs|read_text_file",
                                          "plugin:fs|write", "plugin:fs|write_file"}));
  std::map<std::string, int> perService;
  // The service name lies between the 7 characters of "plugin:" and the bar. In "plugin:fs|open"
  // the bar is at 9, so 2 characters from position 7 give "fs". The loop runs over distinct names,
  // so a command granted twice counts once, and the numbers below add up to 121.
  for (const auto& [n, k] : times) ++perService[n.substr(7, n.find('|') - 7)];
  EXPECT_EQ(perService, (std::map<std::string, int>{{"app", 8},
                                                    {"event", 4},
                                                    {"image", 5},
                                                    {"menu", 22},
                                                    {"path", 8},
                                                    {"resources", 1},
                                                    {"tray", 12},
                                                    {"webview", 4},
                                                    {"window", 33},
                                                    {"dialog", 3},
                                                    {"fs", 11},
                                                    {"opener", 2},
                                                    {"process", 1},
                                                    {"updater", 4},
                                                    {"window-state", 3}}));
  // What the frontend relies on is among them.
  for (const char* used : {"plugin:dialog|save", "plugin:fs|read_dir", "plugin:path|resolve_directory",
                           "plugin:opener|open_url", "plugin:window|set_fullscreen", "plugin:event|unlisten",
                           "plugin:updater|install", "plugin:resources|close", "plugin:process|restart"}) {
    EXPECT_TRUE(times.contains(used)) << used;
  }
  EXPECT_EQ(c.capability.windows, std::vector<std::string>{"main"});
  EXPECT_TRUE(c.capability.localPagesOnly);
}

TEST(Configuration, ScopesFileCommandsToWorldFilesAndTheLibraryFolder) {
  auto c = generateContext();
  const std::vector<std::string> library{"$HOME/Vorn", "$HOME/Vorn/**"};
  // Reading text is scoped to the file pattern alone, while the commands in the next loop get that
  // pattern and the library folder. The order counts, because vectors are compared element by
  // element.
  EXPECT_EQ(fileScopeFor(c, "read_text_file"), std::vector<std::string>{"**/*.vorn"});
  for (const char* cmd : {"open", "write", "write_file"}) {
    EXPECT_EQ(fileScopeFor(c, cmd), (std::vector<std::string>{"**/*.vorn", "$HOME/Vorn", "$HOME/Vorn/**"})) << cmd;
  }
  for (const char* cmd : {"read_file", "mkdir", "read_dir", "rename", "remove", "exists", "stat"}) {
    EXPECT_EQ(fileScopeFor(c, cmd), library) << cmd;
  }
  // A command with no file scope gives an empty list, not an error or a default scope.
  EXPECT_TRUE(fileScopeFor(c, "copy_file").empty());
  EXPECT_EQ(c.openerUrls, (std::vector<std::string>{"mailto:*", "tel:*", "http://*", "https://*"}));
}

TEST(Configuration, PointsTheUpdaterAtTheManifestOnThisBuildsServer) {
  auto c = generateContext();
  // Stops the test here if the list is empty, since the next line reads its first element.
  ASSERT_EQ(c.updater.endpoints.size(), 1u);
  const auto& url = c.updater.endpoints[0];
  // This build's own settings, as CMake was given them.
  std::string server = VORN_TEST_UPDATER_SERVER;
  while (server.ends_with('/')) server.pop_back();
  EXPECT_EQ(url, server + "/vorn/latest.json");
  EXPECT_EQ(url.find("//vorn/"), std::string::npos) << url;
  // The colon belongs to each prefix, so plain http passes only with a port, and a longer host
  // name that merely begins with "localhost" does not pass.
  bool loopback = url.starts_with("http://127.0.0.1:") || url.starts_with("http://localhost:");
  EXPECT_TRUE(url.starts_with("https://") || loopback) << url;
  EXPECT_EQ(c.updater.pubkey, VORN_TEST_UPDATER_PUBKEY);
  // The length is fixed apart from the comparison above, which would still hold if the build
  // setting itself were cut short.
  EXPECT_EQ(c.updater.pubkey.size(), 152u);
  EXPECT_EQ(c.updater.installMode, "passive");
}

}  // namespace
}  // namespace vorn::config
