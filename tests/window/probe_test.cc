// The shell's bridge, scheme and web storage in a real web view, through the
// probe page; storage must outlast the process.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LoopbackServer.h"
#include "Program.h"
#include "shell/core/ShellErrors.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

// Runs the probe once and parses its report. Without a report line it gives null, and with a
// broken one a discarded value; neither is an object, so the callers' is_object() checks catch
// both.
json runProbe(const fs::path& home, int loopbackPort) {
  setenv("VORN_PROBE_LOOPBACK_PORT", std::to_string(loopbackPort).c_str(), 1);
  Program probe(VORN_PROBE_EXECUTABLE, home);
  // The report is an object on one line, so "}\n" means it has arrived whole; the second check
  // makes sure such a line was not someone else's.
  bool reported = probe.waitForLine("}\n", 60s) && probe.output().find("probe: {") != std::string::npos;
  auto status = probe.wait(20s);
  EXPECT_TRUE(reported) << probe.output();
  EXPECT_TRUE(status.has_value() && *status == 0) << probe.output();
  auto at = probe.output().find("probe: {");
  if (at == std::string::npos) return json();
  auto end = probe.output().find('\n', at);
  // Skips the 7 characters of "probe: " and stops before the newline: with `at` 0 and `end` 20, 13
  // characters are parsed. The false turns off exceptions.
  return json::parse(probe.output().substr(at + 7, end - at - 7), nullptr, false);
}

TEST(ShellProbe, AnswersCommandsRefusesBadOnesAndKeepsWebStorage) {
  // Emptied once only, because the second run must find what the first one stored.
  auto home = freshHome("probe");

  LoopbackServer server(std::map<std::string, std::string>{{"/ws", "hello"}});
  server.set("/ping", {200, "pong", ""});
  auto first = runProbe(home, server.port());
  ASSERT_TRUE(first.is_object()) << first.dump();
  EXPECT_EQ(first["shell"], true);
  EXPECT_EQ(first["origin"], "vorn://localhost");
  EXPECT_EQ(first["label"], "main");
  EXPECT_TRUE(first["previousLocal"].is_null());
  EXPECT_TRUE(first["previousIndexed"].is_null()) << first["previousIndexed"];

  // Non-ASCII letters, the line separator U+2028 and quotes would expose wrong escaping in either
  // direction.
  EXPECT_EQ(first["echo"]["value"], "h\u00e9llo \u2028 \"quoted\"");
  std::string missing = first["missingArg"].value("error", "");
  EXPECT_NE(missing.find("`text`"), std::string::npos) << missing;
  EXPECT_NE(missing.find("`probe_echo`"), std::string::npos) << missing;
  EXPECT_EQ(first["notFound"]["error"], shell::errors::notFound("no_such_command"));
  EXPECT_EQ(first["notAllowed"]["error"], shell::errors::notAllowed("plugin:probe|ungranted"));
  EXPECT_TRUE(first["badArgs"].contains("error"));
  EXPECT_EQ(first["channelAnswer"]["value"], "sent");
  // Array equality also checks the order in which the messages arrived.
  EXPECT_EQ(first["messages"], (json::array({{{"step", 1}}, {{"step", 2}}, {{"step", 3}}})));
  EXPECT_EQ(first["fetchMissing"], 404);
  EXPECT_EQ(first["fetchType"], "application/json");
  EXPECT_EQ(first["fetchBody"], (json{{"probe", true}}));
  EXPECT_EQ(first["frozen"], true);
  EXPECT_EQ(first["stayed"], "vorn://localhost");
  // The page's own origin reaches loopback services with fetch and WebSocket.
  EXPECT_EQ(first["loopbackFetch"]["value"], "pong") << first["loopbackFetch"];
  EXPECT_EQ(first["loopbackSocket"], "hello");

  // A new process on the same home, so these values can come only from disk.
  auto second = runProbe(home, server.port());
  ASSERT_TRUE(second.is_object());
  EXPECT_EQ(second["previousLocal"], "kept");
  EXPECT_EQ(second["previousIndexed"], "kept");
  EXPECT_TRUE(fs::exists(home / ".local/share/com.kelditch.vorn.probe"));
}

}  // namespace
}  // namespace vorn::testing
