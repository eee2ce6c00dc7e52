/*
 * Checks how the dispatcher decides on a command: first the caller's origin and window, then the
 * grant and the handler, and last what the handler answers or throws. Several tests share a
 * dispatcher whose handlers raise a counter when they take a command, which shows whether a
 * refusal came before the handler ran.
 */
#include "shell/core/Dispatcher.h"

#include <gtest/gtest.h>

#include <optional>

#include "shell/core/Args.h"
#include "shell/core/ShellErrors.h"

namespace vorn::shell {
namespace {

const Caller ownPage{"vorn://localhost", "main", true};

// Of the two granted commands, only "plugin:fs|read_file" gets a handler in withCommands(), so the
// other one covers a grant without a registration.
Capability capability() {
  return Capability{{"main"}, {"vorn://localhost"}, {"plugin:fs|read_file", "plugin:dialog|open"}};
}

// Dispatches and returns the single answer.
Result<Json> invoke(const Dispatcher& d, std::string command, Json args = Json::object(), Caller caller = ownPage) {
  std::optional<Result<Json>> answer;
  int answers = 0;
  // The responder holds references to the locals above, so this helper suits only handlers that
  // answer before dispatch() returns.
  d.dispatch(Invocation{std::move(command), std::move(args), std::move(caller), nullptr},
             Responder([&](Result<Json> r) {
               ++answers;
               answer = std::move(r);
             }));
  EXPECT_EQ(answers, 1);
  // A command left unanswered fails the count above and gives this error, so the optional is not
  // read while empty.
  return answer.value_or(Result<Json>(Error{"no answer"}));
}

// The handlers keep the `calls` pointer, so the counter must outlive the returned dispatcher.
Dispatcher withCommands(int* calls) {
  Dispatcher d(capability());
  auto count = [calls](const Invocation& call, Responder r) {
    ++*calls;
    auto path = args::string(call, "path");
    if (!path) return r.reject(path.error());
    r.resolve(path.value());
  };
  d.addServiceCommand("fs", "read_file", count);
  d.addServiceCommand("fs", "remove", count);  // registered but not granted
  d.setProgramHandler([calls](const Invocation& call, Responder& r) {
    // Returning false without touching the responder tells the dispatcher that the program does
    // not know the name; it then answers not found.
    if (call.command != "greet") return false;
    ++*calls;
    r.resolve("Hello, " + call.args.value("name", std::string()));
    return true;
  });
  return d;
}

TEST(Dispatcher, RefusesCallersOutsideTheProgramsOwnPagesAndWindow) {
  int calls = 0;
  Dispatcher d = withCommands(&calls);
  struct Case {
    const char* what;
    Caller caller;
  } cases[] = {
      {"remote page", {"https://evil.example", "main", true}},
      {"look-alike origin", {"vorn://localhost.evil", "main", true}},
      {"no origin", {"", "main", true}},
      {"plain http on loopback", {"http://localhost", "main", true}},
      {"another window", {"vorn://localhost", "other", true}},
  };
  for (const auto& c : cases) {
    // Granted, program and unknown commands all get the same kind of refusal, so a foreign page
    // cannot learn from it which commands exist.
    for (const char* command : {"plugin:fs|read_file", "greet", "account_token_load", "plugin:nope|x"}) {
      auto answer = invoke(d, command, {{"path", "/x"}, {"name", "n"}}, c.caller);
      ASSERT_FALSE(answer.ok()) << c.what << " " << command;
      EXPECT_EQ(answer.error(), errors::foreignCaller(command)) << c.what;
    }
  }
  EXPECT_EQ(calls, 0);
}

// "plugin:fs|remove" has a handler but no grant, and the answer is "not allowed". A name that is
// neither granted nor registered, such as "plugin:fs|nope", gets "not found" instead.
TEST(Dispatcher, RefusesServiceCommandsOutsideTheGrant) {
  int calls = 0;
  Dispatcher d = withCommands(&calls);
  auto answer = invoke(d, "plugin:fs|remove", {{"path", "/x"}});
  ASSERT_FALSE(answer.ok());
  EXPECT_EQ(answer.error(), errors::notAllowed("plugin:fs|remove"));
  EXPECT_EQ(calls, 0);
}

TEST(Dispatcher, AnswersNotFoundForUnknownNames) {
  int calls = 0;
  Dispatcher d = withCommands(&calls);
  // Granted but no service registered it; not granted and unknown; a bare name
  // the program does not handle; near misses of real names.
  for (const char* command :
       {"plugin:dialog|open", "plugin:fs|nope", "no_such_command", "plugin:fs|read_file ", "plugin:fs", "Greet"}) {
    auto answer = invoke(d, command);
    ASSERT_FALSE(answer.ok()) << command;
    EXPECT_EQ(answer.error(), errors::notFound(command));
  }
  EXPECT_EQ(calls, 0);
}

TEST(Dispatcher, NamesCommandAndKeyForMissingOrMistypedArguments) {
  int calls = 0;
  Dispatcher d = withCommands(&calls);
  // Keys are case-sensitive, so "Path" leaves `path` missing, and a null value is no substitute
  // for a string.
  for (Json args : {Json::object(), Json{{"path", 7}}, Json{{"path", nullptr}}, Json{{"Path", "/x"}}}) {
    auto answer = invoke(d, "plugin:fs|read_file", args);
    ASSERT_FALSE(answer.ok()) << args.dump();
    EXPECT_NE(answer.error().find("`path`"), std::string::npos) << answer.error();
    EXPECT_NE(answer.error().find("`plugin:fs|read_file`"), std::string::npos) << answer.error();
  }
}

TEST(Dispatcher, RoutesGrantedAndProgramCommandsToTheirHandlers) {
  int calls = 0;
  Dispatcher d = withCommands(&calls);
  auto read = invoke(d, "plugin:fs|read_file", {{"path", "/home/a/Vorn/x.vorn"}});
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), "/home/a/Vorn/x.vorn");
  auto greet = invoke(d, "greet", {{"name", "Ada"}});
  ASSERT_TRUE(greet.ok());
  EXPECT_EQ(greet.value(), "Hello, Ada");
  EXPECT_EQ(calls, 2);
}

TEST(Dispatcher, TurnsAThrowingHandlerIntoAnErrorAnswer) {
  Dispatcher d(capability());
  d.addServiceCommand("fs", "read_file", [](const Invocation&, Responder) { throw std::runtime_error("disk gone"); });
  // An int is not a std::exception, so this handler reaches the error answer only if the
  // dispatcher catches other types too.
  d.setProgramHandler([](const Invocation&, Responder&) -> bool { throw 42; });
  auto service = invoke(d, "plugin:fs|read_file");
  ASSERT_FALSE(service.ok());
  EXPECT_NE(service.error().find("disk gone"), std::string::npos);
  EXPECT_FALSE(invoke(d, "greet").ok());
}

TEST(Dispatcher, ServiceCommandNamesJoinServiceAndCommand) {
  EXPECT_EQ(serviceCommandName("window-state", "filename"), "plugin:window-state|filename");
}

}  // namespace
}  // namespace vorn::shell
