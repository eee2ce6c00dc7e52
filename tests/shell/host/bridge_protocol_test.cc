/*
 * Checks the protocol between page and shell: messages and byte calls, both accepted only with the
 * run's key, the replies, and the origin taken from a URL. It also checks the script injected into
 * the page, which receives the key and window label as settings, and the capability derived from
 * the program's configuration.
 */
#include "shell/host/BridgeProtocol.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/host/BridgeScript.h"
#include "shell/host/ShellBuilder.h"

namespace vorn::shell {
namespace {

const std::string key = "0123456789abcdef0123456789abcdef";

// A key that is absent, wrong or not a string is refused, and so is text that is not a JSON
// object. Each case is an error result, not an exception.
TEST(BridgeProtocol, RefusesMessagesWithoutTheRunsKey) {
  for (const char* text : {R"({"kind":"invoke","cmd":"inspect_app","args":{}})",
                           R"({"key":"wrong","kind":"invoke","cmd":"inspect_app","args":{}})",
                           R"({"key":7,"kind":"invoke","cmd":"inspect_app"})", "not json", "[]", ""}) {
    EXPECT_FALSE(bridge::parse(text, key).ok()) << text;
  }
  // A shell without a key accepts nothing, not even an empty key.
  EXPECT_FALSE(bridge::parse(R"({"key":"","kind":"invoke","cmd":"inspect_app"})", "").ok());
}

TEST(BridgeProtocol, ReadsInvocationsAndTheFirstFrameReport) {
  auto m =
      bridge::parse(R"({"key":")" + key + R"(","kind":"invoke","cmd":"plugin:fs|stat","args":{"path":"/a"}})", key);
  ASSERT_TRUE(m.ok()) << m.error();
  EXPECT_EQ(m.value().command, "plugin:fs|stat");
  EXPECT_EQ(m.value().args, (Json{{"path", "/a"}}));

  // Leaving out `args` still gives an object, so handlers can look up keys in it. An array is
  // refused, with the command named in the error.
  auto noArgs = bridge::parse(R"({"key":")" + key + R"(","kind":"invoke","cmd":"inspect_app"})", key);
  ASSERT_TRUE(noArgs.ok());
  EXPECT_TRUE(noArgs.value().args.is_object());

  auto arrayArgs = bridge::parse(R"({"key":")" + key + R"(","kind":"invoke","cmd":"inspect_app","args":[1]})", key);
  ASSERT_FALSE(arrayArgs.ok());
  EXPECT_NE(arrayArgs.error().find("`inspect_app`"), std::string::npos);

  EXPECT_FALSE(bridge::parse(R"({"key":")" + key + R"(","kind":"invoke","cmd":3})", key).ok());
  // The right key is not enough: an unknown kind is refused as well.
  EXPECT_FALSE(bridge::parse(R"({"key":")" + key + R"(","kind":"eval","cmd":"x"})", key).ok());

  auto frame = bridge::parse(R"({"key":")" + key + R"(","kind":"first-frame","detail":{"renderer":"webgl"}})", key);
  ASSERT_TRUE(frame.ok());
  EXPECT_EQ(frame.value().kind, bridge::Message::Kind::firstFrame);
  EXPECT_EQ(frame.value().renderer, "webgl");
}

TEST(BridgeProtocol, RepliesWithValueOrErrorAndSurvivesBadUtf8) {
  EXPECT_EQ(bridge::reply(Json{{"a", 1}}), R"({"ok":{"a":1}})");
  EXPECT_EQ(bridge::reply(Json(nullptr)), R"({"ok":null})");
  EXPECT_EQ(bridge::reply(Error{"no such file"}), R"({"error":"no such file"})");
  // The text ends in the first byte of a two-byte character. The JSON library's default dump
  // throws on that, so reply() has to deal with it to produce valid JSON.
  std::string bad = "caf\xc3";
  auto text = bridge::reply(Json(bad));
  EXPECT_TRUE(Json::accept(text)) << text;
}

TEST(BridgeProtocol, ReadsByteCallsOnlyWithTheRunsKey) {
  // Command and arguments both arrive percent-encoded: %3A is ":", %7C is "|", and %C3%A9 is the
  // two UTF-8 bytes of "é".
  auto m = bridge::parseByteCall("/__call/plugin%3Afs%7Cwrite_file", key.c_str(),
                                 "%7B%22path%22%3A%22%2Fh%C3%A9%2Fa%22%7D", key);
  ASSERT_TRUE(m.ok()) << m.error();
  EXPECT_EQ(m.value().command, "plugin:fs|write_file");
  EXPECT_EQ(m.value().args, (Json{{"path", "/h\u00e9/a"}}));
  EXPECT_EQ(bridge::parseByteCall("/__call/inspect_app", key.c_str(), nullptr, key).value().args, Json::object());
  struct Case {
    const char* path;
    const char* key;
    const char* args;
  };
  // In turn: no key, a wrong key, an empty command, another path prefix, arguments that decode to
  // the array [1], and arguments that are not JSON.
  for (const Case& c :
       {Case{"/__call/inspect_app", nullptr, nullptr}, Case{"/__call/inspect_app", "wrong", nullptr},
        Case{"/__call/", key.c_str(), nullptr}, Case{"/other/inspect_app", key.c_str(), nullptr},
        Case{"/__call/inspect_app", key.c_str(), "%5B1%5D"}, Case{"/__call/inspect_app", key.c_str(), "not%20json"}}) {
    EXPECT_FALSE(bridge::parseByteCall(c.path, c.key, c.args, key).ok()) << c.path << " " << (c.args ? c.args : "");
  }
  // Here the two keys are equal, so comparing them alone would let the call through.
  EXPECT_FALSE(bridge::parseByteCall("/__call/inspect_app", "", nullptr, "").ok());
}

TEST(BridgeProtocol, TakesTheOriginOfAUrl) {
  EXPECT_EQ(bridge::originOf("vorn://localhost/index.html"), "vorn://localhost");
  EXPECT_EQ(bridge::originOf("http://localhost:1420/"), "http://localhost:1420");
  // The origin ends at the first slash after the host, so the program's own origin further along
  // in the path does not count.
  EXPECT_EQ(bridge::originOf("https://evil.example/vorn://localhost/"), "https://evil.example");
  EXPECT_EQ(bridge::originOf("about:blank"), "");
  EXPECT_EQ(bridge::originOf("garbage"), "");
}

TEST(BridgeScript, DefinesTheGlobalWithTheKeyAndLabel) {
  auto s = bridgeScript(key, "main");
  EXPECT_NE(s.find("__VORN_SHELL__"), std::string::npos);
  EXPECT_NE(s.find("\"key\":\"" + key + "\""), std::string::npos);
  EXPECT_NE(s.find("\"label\":\"main\""), std::string::npos);
  EXPECT_NE(s.find("\"handler\":\"vorn\""), std::string::npos);
  EXPECT_NE(s.find("window.webkit.messageHandlers[settings.handler]"), std::string::npos);
}

// The injected script is the script file, byte for byte, called with the run's values.
TEST(BridgeScript, IsTheScriptFileCalledWithItsSettings) {
  std::ifstream in(std::string(VORN_TEST_SOURCE_DIR) + "/src/shell/host/bridgeScript.js", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream file;
  file << in.rdbuf();
  ASSERT_FALSE(file.str().empty());
  auto s = bridgeScript(key, "main");
  // The file is wrapped in parentheses and then called with the settings, as in "(file)({...});",
  // which is why the offsets are one past the file's size.
  EXPECT_EQ(s.substr(0, file.str().size() + 1), "(" + file.str());
  EXPECT_EQ(s.substr(file.str().size() + 1, 2), ")(");
}

// A value is handed to the script as JSON, never pasted into its text: one that
// would close a string and run code of its own stays a string.
TEST(BridgeScript, HandsValuesOverAsJson) {
  const std::string hostile = "main\"};alert(1);//\u2028</script>";
  auto s = bridgeScript(key, hostile);
  // U+2028 must not appear raw: older JavaScript treats it as a line end even inside a string
  // literal.
  EXPECT_EQ(s.find("alert(1);//\u2028"), std::string::npos);
  EXPECT_EQ(s.find("main\"}"), std::string::npos);
  auto open = s.rfind(")({");
  ASSERT_NE(open, std::string::npos);
  // `open` is at the closing parenthesis, so the object starts two characters later; the final
  // ");\n" is cut off as well.
  auto settings = Json::parse(s.substr(open + 2, s.size() - open - 2 - std::string(");\n").size()), nullptr, false);
  ASSERT_FALSE(settings.is_discarded()) << s.substr(open);
  EXPECT_EQ(settings["label"], hostile);
  EXPECT_EQ(settings["key"], key);
}

TEST(Capability, CoversOnlyTheOwnOriginAndWindowAndTheGrants) {
  auto context = config::generateContext();
  auto c = capabilityOf(context);
  EXPECT_EQ(c.windows, std::set<std::string>{"main"});
  // The development server's origin takes the place of the program's own. Granting both would make
  // the sets differ.
  EXPECT_EQ(c.origins,
            std::set<std::string>{context.frontend.devServer ? "http://localhost:1420" : "vorn://localhost"});
  // The exact count makes any change to the number of granted commands show up here.
  EXPECT_EQ(c.commands.size(), 121u);
}

}  // namespace
}  // namespace vorn::shell
